/*
 * Checks the object tree: how world poses come from local ones, what reparenting keeps, how
 * children are found and ordered, and which components a search returns. Tests build small trees
 * in a fresh runtime and compare the results with poses worked out by hand or recorded before a
 * change. The last test covers tags and layers, which do not depend on the tree.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// The id tells which of several components a search returned, and in what order.
class Marker : public Component {
public:
    explicit Marker(int id = 0) : id(id) {}
    int id;
};
class Other : public Component {};

// Compares with a tolerance, since poses pass through sines and cosines.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseComposesParentRotationScaleAndMirror) {
    Runtime rt;
    GameObject& parent = rt.CreateObject("P");
    parent.transform().SetLocalPosition({10, 0, 1});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2});
    GameObject& child = rt.CreateObject("C", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.transform().SetLocalRotation(10);
    // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
    // 0) to (10, 2). The depth is the parent's 1 plus 0.
    ExpectNear(child.transform().position(), {10, 2, 1});
    EXPECT_NEAR(child.transform().rotation(), 100, 1e-4f);
    EXPECT_EQ(child.transform().lossyScale(), Vector2(2, 2));

    parent.transform().SetLocalRotation(0);
    parent.transform().SetLocalScale({-1, 1});
    // The mirror turns the local x of 1 into -1, so the child lies at 10 - 1 = 9.
    ExpectNear(child.transform().position(), {9, 0, 1});
    EXPECT_NEAR(child.transform().rotation(), -10, 1e-4f) << "a mirrored parent turns its children the other way";
}

TEST(Transform, ReparentingKeepsWorldPose) {
    Runtime rt;
    GameObject& a = rt.CreateObject("A");
    a.transform().SetLocalPosition({3, 4, 0});
    a.transform().SetLocalRotation(30);
    a.transform().SetLocalScale({2, 0.5f});
    GameObject& b = rt.CreateObject("B");
    b.transform().SetLocalPosition({-2, 1, 0});
    b.transform().SetLocalRotation(-45);
    GameObject& o = rt.CreateObject("O", &a.transform());
    o.transform().SetLocalPosition({1, 1, 0});
    o.transform().SetLocalRotation(15);
    // Taken before the move as the reference. The old parent is turned and unevenly scaled and the
    // new one turned the other way, so the local values must be worked out anew to keep this pose.
    Vector3 pos = o.transform().position();
    float rot = o.transform().rotation();
    Vector2 scale = o.transform().lossyScale();

    o.transform().SetParent(&b.transform());
    ExpectNear(o.transform().position(), pos);
    EXPECT_NEAR(o.transform().rotation(), rot, 1e-3f);
    EXPECT_NEAR(o.transform().lossyScale().x, scale.x, 1e-4f);
    EXPECT_EQ(o.parent(), &b);

    o.transform().SetParent(nullptr);
    ExpectNear(o.transform().position(), pos);
    // Back at the top level it goes behind A and B, the roots already there, and not to any
    // earlier place.
    EXPECT_EQ(o.transform().GetSiblingIndex(), 2);
    EXPECT_EQ(rt.activeScene().roots().size(), 3u);

    // Passing false keeps the local numbers instead, so the object's world pose changes with its
    // new parent.
    b.transform().SetParent(&o.transform(), false);
    EXPECT_EQ(b.transform().localPosition(), Vector3(-2, 1, 0)) << "world pose not kept when asked";
    // B is now under O, so this call would close a loop. It must be refused and leave O a root.
    o.transform().SetParent(&b.transform());
    EXPECT_EQ(o.parent(), nullptr) << "an object cannot become the child of its own child";
}

TEST(Transform, FindByNameAndPathAndSiblingOrder) {
    Runtime rt;
    GameObject& root = rt.CreateObject("Root");
    GameObject& arm = rt.CreateObject("Arm", &root.transform());
    GameObject& hand = rt.CreateObject("Hand", &arm.transform());
    GameObject& leg = rt.CreateObject("Leg", &root.transform());
    EXPECT_EQ(root.FindChild("Leg"), &leg);
    EXPECT_EQ(root.FindChild("Hand"), nullptr) << "FindChild looks at direct children only";
    EXPECT_EQ(root.transform().Find("Arm/Hand"), &hand.transform());
    // Each ".." climbs one parent: from Hand to Arm, then to Root, and from there down to Leg.
    EXPECT_EQ(hand.transform().Find("../../Leg"), &leg.transform());
    EXPECT_EQ(root.transform().Find("Arm/Nope"), nullptr);
    // A path searched from the scene starts with the name of a root object, unlike one searched
    // from a transform.
    EXPECT_EQ(rt.activeScene().Find("Root/Arm/Hand"), &hand);

    EXPECT_EQ(leg.transform().GetSiblingIndex(), 1);
    leg.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &leg.transform());
    EXPECT_EQ(arm.transform().GetSiblingIndex(), 1);
    // An index past the end is cut to the last place, which is 1 with two children.
    leg.transform().SetSiblingIndex(99);
    EXPECT_EQ(leg.transform().GetSiblingIndex(), 1);
}

TEST(GameObject, ComponentsInChildrenComeInChildOrderAndSkipInactive) {
    Runtime rt;
    GameObject& root = rt.CreateObject("Root");
    root.AddComponent<Marker>(0);
    GameObject& a = rt.CreateObject("A", &root.transform());
    a.AddComponent<Marker>(1);
    GameObject& a1 = rt.CreateObject("A1", &a.transform());
    a1.AddComponent<Marker>(2);
    GameObject& b = rt.CreateObject("B", &root.transform());
    b.AddComponent<Other>();
    b.AddComponent<Marker>(3);
    b.AddComponent<Marker>(4);
    // Puts A behind B, so that sibling order differs from creation order and the search has to
    // follow the former.
    a.transform().SetAsLastSibling();

    auto ids = [](const std::vector<Marker*>& markers) {
        std::vector<int> out;
        for (auto* m : markers) out.push_back(m->id);
        return out;
    };
    // Depth first, with an object's own components before its children's: Root 0, then B with 3
    // and 4, then A with 1 and A1 with 2.
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{0, 3, 4, 1, 2}));
    a.SetActive(false);
    // A1 is still switched on itself but drops out with its parent.
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{0, 3, 4, 1, 2}));
    // The search upwards starts at the object itself, so A1's own marker wins over the one on A.
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(b.GetComponentInParent<Other>(), b.GetComponent<Other>());
    EXPECT_EQ(root.GetComponentInChildren<Other>(), b.GetComponent<Other>());
    EXPECT_EQ(b.GetComponents<Marker>().size(), 2u);
}

TEST(GameObject, TagsAndLayers) {
    Runtime rt;
    GameObject& o = rt.CreateObject("O");
    EXPECT_TRUE(o.CompareTag("Untagged"));
    o.SetTag("Ball");
    EXPECT_TRUE(o.CompareTag("Ball"));
    o.SetLayer(9);
    EXPECT_EQ(o.layer(), 9);
    // A refused layer must leave the old value in place and not be cut to the highest one.
    o.SetLayer(32);
    EXPECT_EQ(o.layer(), 9) << "out-of-range layers are refused";
}

}  // namespace
