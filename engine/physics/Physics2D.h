#pragma once

// The physics layer in one include: the world (system, settings, queries) and its components.
#include "engine/physics/Bounds.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
