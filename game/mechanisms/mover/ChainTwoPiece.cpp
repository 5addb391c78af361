/*
 * Builds a bridge of hinged slats in three spans around two pieces. Start validates the bodies and
 * hinges, lets PlaceByMarker move them, then checks all spans and the slat template before it
 * creates anything. It then fills the span fields and calls CreateChain once per span, from left
 * to right. CreateChain reports through links_: a slat count, or -1 on failure, which Start turns
 * into 0. Failures go through Refuse, which freezes the pieces.
 */
#include "game/mechanisms/mover/ChainTwoPiece.h"

#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverParts.h"
#include "game/mechanisms/mover/ChainsController.h"

namespace game {

namespace {

// Accepts null, so a missing body and a body without a hinge both give null.
engine::HingeJoint2D* HingeOf(engine::Rigidbody2D* body) {
    return body ? body->gameObject().GetComponent<engine::HingeJoint2D>() : nullptr;
}

}  // namespace

void ChainTwoPiece::Register(engine::ComponentRegistry& registry) {
    registry.Register<ChainTwoPiece>("ChainTwoPiece")
        .Field("chainPrefabs", &ChainTwoPiece::chainPrefabs)
        .Ref("chainJumpedLeft", &ChainTwoPiece::chainJumpedLeft)
        .Ref("chainLeftPieceLeft", &ChainTwoPiece::chainLeftPieceLeft)
        .Ref("chainRightPieceLeft", &ChainTwoPiece::chainRightPieceLeft)
        .Ref("chainLeftPieceRight", &ChainTwoPiece::chainLeftPieceRight)
        .Ref("chainRightPieceRight", &ChainTwoPiece::chainRightPieceRight)
        .Ref("chainJumpedRight", &ChainTwoPiece::chainJumpedRight);
}

int ChainTwoPiece::CountLinks(float length, float scaleX) {
    // The negated comparison also catches NaN, which would pass a plain "less than or equal" test.
    if (!(scaleX > 1e-4f) || !std::isfinite(scaleX) || !std::isfinite(length)) return -1;
    if (!(length > 0)) return -1;
    // Only whole slats count: a length of 2 at scale 1 gives 2 / 0.435 = 4.6, so 4 slats. A length
    // of 0.3 gives 0, which is still a valid span.
    const double m = std::trunc(length / distanceChain / scaleX);
    // The limit is tested on the double, because converting a value too large for int is
    // undefined.
    if (m > MAX_LINKS) return -1;
    return static_cast<int>(m);
}

// Logs the reason and makes the four piece bodies kinematic. It must cope with null bodies, since
// Start calls it when one is missing. It also sets links_ to 0, so a caller that wants to signal
// -1 has to set that afterwards.
bool ChainTwoPiece::Refuse(const std::string& why) {
    engine::Log::Error(ElementName(*this, KIND) + ": " + why + "; it stays still");
    // Nothing hangs from anything: the pieces must not fall out of the level.
    for (engine::Rigidbody2D* body :
         {chainLeftPieceLeft, chainRightPieceLeft, chainLeftPieceRight, chainRightPieceRight})
        if (body) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    links_ = 0;
    return false;
}

void ChainTwoPiece::PlaceByMarker() {
    engine::Transform* marker = FindTargetMarker(gameObject(), END_MARKER);
    // Without a marker all six bodies stay where they were placed.
    if (!marker) return;
    marker->gameObject().SetActive(false);
    const float startX = chainJumpedLeft->transform().position().x;
    const float y = chainJumpedLeft->transform().position().y;
    auto place = [y](engine::Rigidbody2D* body, float x) {
        body->transform().SetPosition({x, y, body->transform().position().z});
    };
    // Both widths are measured before anything moves, since the placing below changes the
    // positions they come from.
    const float widthLeft =
        chainRightPieceLeft->transform().position().x - chainLeftPieceLeft->transform().position().x;
    const float widthRight =
        chainRightPieceRight->transform().position().x - chainLeftPieceRight->transform().position().x;
    // What the two pieces leave of the gap is split in three. With the left post at 0, the marker
    // at 10 and both widths 2, span is 2: the piece ends go to 2, 4, 6 and 8, and the right post
    // to 10.
    const float span = (marker->position().x - startX - widthLeft - widthRight) / 3;
    // A gap too narrow for the pieces is left as the map drew it, and refused below.
    if (!(span > 0)) {
        place(chainJumpedRight, marker->position().x);
        return;
    }
    place(chainLeftPieceLeft, startX + span);
    place(chainRightPieceLeft, startX + span + widthLeft);
    place(chainLeftPieceRight, startX + 2 * span + widthLeft);
    place(chainRightPieceRight, startX + 2 * span + widthLeft + widthRight);
    place(chainJumpedRight, marker->position().x);
}

void ChainTwoPiece::Start() {
    links_ = 0;
    engine::Rigidbody2D* bodies[] = {chainJumpedLeft,     chainLeftPieceLeft,   chainRightPieceLeft,
                                     chainLeftPieceRight, chainRightPieceRight, chainJumpedRight};
    // This has to come first: the hinge check and PlaceByMarker dereference these pointers without
    // testing them.
    for (engine::Rigidbody2D* body : bodies)
        if (!body) return (void)Refuse("lacks one of its six bodies (posts and piece ends)");
    // Every body but the left post closes a span or holds its piece together by its hinge.
    for (int i = 1; i < 6; ++i)
        if (!HingeOf(bodies[i]))
            return (void)Refuse("'s part '" + bodies[i]->gameObject().name() + "' has no hinge");
    // Runs before the spans are measured, so the counts below use the final positions.
    PlaceByMarker();

    struct Span {
        engine::Rigidbody2D* start;
        engine::Rigidbody2D* end;
    } spans[] = {{chainJumpedLeft, chainLeftPieceLeft},
                 {chainRightPieceLeft, chainLeftPieceRight},
                 {chainRightPieceRight, chainJumpedRight}};
    // Checked whole before a slat is made, so a refused bridge is not left half built.
    const float scaleX = transform().localScale().x;
    for (const Span& s : spans) {
        const float from = s.start->transform().position().x, to = s.end->transform().position().x;
        if (CountLinks(to - from, scaleX) < 0)
            return (void)Refuse("no span from x " + std::to_string(from) + " to x " + std::to_string(to) +
                                " at horizontal scale " + std::to_string(scaleX) +
                                " (each end must lie right of its start, the scale above 0, and at most " +
                                std::to_string(MAX_LINKS) + " slats a span)");
    }
    if (chainPrefabs.empty()) return (void)Refuse("has no slat template (chainPrefabs)");
    std::string error;
    // A template that loads here is cached, so CreateChain gets the same one again without another
    // read.
    if (!ChainsController::LinkTemplate(chainPrefabs, error))
        return (void)Refuse("cannot read its slat '" + chainPrefabs + "': " + error);

    // Each piece is two boards held together by the right board's hinge.
    HingeOf(chainRightPieceLeft)->SetConnectedBody(chainLeftPieceLeft);
    HingeOf(chainRightPieceRight)->SetConnectedBody(chainLeftPieceRight);
    // CreateChain overwrites links_ with the count of its own span, so the total is kept
    // separately.
    int made = 0;
    for (span_ = 0; span_ < 3; ++span_) {
        // These fields are CreateChain's input besides the length, and must be set anew before
        // each call.
        rigidbody2DConnect = spans[span_].start;
        hingeJoint2DEnd = HingeOf(spans[span_].end);
        positionX = rigidbody2DConnect->transform().position().x;
        positionY = rigidbody2DConnect->transform().position().y;
        length = spans[span_].end->transform().position().x - positionX;
        CreateChain(length);
        // A negative count means CreateChain has already refused and logged; 0 is what LinkCount
        // reports for a refused bridge.
        if (links_ < 0) {
            links_ = 0;
            return;
        }
        made += links_;
    }
    links_ = made;
}

// Chains slats from rigidbody2DConnect to the right, each hinged to the one before, then ties the
// end body's hinge to the last.
void ChainTwoPiece::CreateChain(float spanLength) {
    const float scaleX = transform().localScale().x;
    const int m = CountLinks(spanLength, scaleX);
    std::string error;
    auto link = chainPrefabs.empty() ? nullptr : ChainsController::LinkTemplate(chainPrefabs, error);
    // Start checks all this for the whole bridge; a span built on its own is checked here.
    if (m < 0 || !link || !rigidbody2DConnect || !hingeJoint2DEnd) {
        Refuse("cannot build a span " + std::to_string(spanLength) + " long from what it was given");
        // Set after Refuse, which would otherwise leave 0, the count of a valid span too short for
        // a slat.
        links_ = -1;
        return;
    }
    engine::Rigidbody2D* previous = rigidbody2DConnect;
    for (int i = 1; i <= m; ++i) {
        std::vector<engine::TemplateError> errors;
        engine::GameObject& slat =
            link->Instantiate(runtime(), gameObject().scene(), &transform(), nullptr, errors);
        slat.SetName("Link_" + std::to_string(span_) + "_" + std::to_string(i));
        slat.transform().SetLocalScale({localScale.x, localScale.y});
        // The first slat sits one step right of the start: from x 0 at scale 1 they land at 0.435,
        // 0.87 and so on. The anchor set below reaches one step back to the previous position;
        // dividing it by localScale.x cancels the slat's own scale.
        slat.transform().SetPosition({positionX + distanceChain * i * scaleX, positionY, 0});
        auto* hinge = slat.GetComponent<engine::HingeJoint2D>();
        auto* body = slat.GetComponent<engine::Rigidbody2D>();
        // Recorded before the component check, so that the clean-up below also destroys the slat
        // that failed it.
        slats_.push_back(&slat);
        if (!hinge || !body) {
            // Earlier spans' slats go too: a refused bridge is not left half built.
            for (engine::GameObject* old : slats_) runtime().Destroy(*old);
            slats_.clear();
            Refuse("'s slat '" + chainPrefabs + "' has no link hinge (HingeJoint2D and Rigidbody2D)");
            links_ = -1;
            return;
        }
        // The slat turns about its left end, where the one before it ends.
        hinge->SetAnchor({-distanceChain / localScale.x, 0});
        hinge->SetConnectedBody(previous);
        previous = body;
    }
    // With no slats, previous is still the start body and the end hangs directly from it.
    // Otherwise this hinge covers the remainder shorter than one step: 0.26 for a length of 2 at
    // scale 1.
    hingeJoint2DEnd->SetConnectedBody(previous);
    links_ = m;
}

}  // namespace game
