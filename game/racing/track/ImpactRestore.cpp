/*
 * Breaks a piece into its rigidbody fragments and puts it together again. Start records the
 * fragments and their poses in three lists that share one index, so they must grow and be cleared
 * together. Explode releases the bodies and starts the timed reset, which restores the poses,
 * publishes the recycle message and then hands the enclosing ObstacleMange's object to the pool.
 */
#include "game/racing/track/ImpactRestore.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "framework/event/EventKit.h"
#include "game/racing/track/GameEntry.h"
#include "game/racing/track/LoadMapManger.h"
#include "game/services/GameMessage.h"

namespace Harrowdale {

// When the piece itself carries a rigidbody it flies off too, so poses measured against it would
// move along; its parent is used instead. Without a parent this is null, and world poses are kept.
const vessa::Transform* ImpactRestore::Frame() const {
    if (GetComponent<vessa::Rigidbody>()) return transform().parent();
    return &transform();
}

void ImpactRestore::Start() {
    _fragments.clear();
    _lastPos.clear();
    _lastRotation.clear();
    const vessa::Transform* frame = Frame();
    for (vessa::Rigidbody* body : GetComponentsInChildren<vessa::Rigidbody>()) {
        _fragments.emplace_back(body);
        const vessa::Transform& t = body->transform();
        _lastPos.push_back(frame ? frame->InverseTransformPoint(t.position()) : t.position());
        // ResetFragments undoes this by multiplying with the frame's rotation. A fragment at 120
        // degrees of yaw in a frame at 90 is stored as 30, and comes back at 30 if the frame then
        // stands at 0.
        _lastRotation.push_back(frame ? glm::inverse(frame->rotation()) * t.rotation() : t.rotation());
    }
}

void ImpactRestore::Explode(const vessa::Vector3& direction) {
    LoadMapManger* loader = LoadMapManger::instance.get();
    // These defaults apply when there is no map loader to supply the strengths.
    float explosionForce = loader ? loader->explosionForce : 600.f;
    float force = loader ? loader->force : 100.f;
    vessa::Vector3 centre = transform().position() + vessa::Vector3(0, 1.7f, 0);
    for (auto& ref : _fragments) {
        vessa::Rigidbody* body = ref.get();
        if (!body) continue;
        body->isKinematic = false;
        body->useGravity = true;
        body->AddExplosionForce(explosionForce, centre, 5.f);
        body->AddForce(direction * force, vessa::ForceMode::Impulse);
    }
    Restore();
}

void ImpactRestore::Restore() {
    // A second hit during the wait starts the two seconds anew, so a single reset follows the last
    // hit.
    if (resetRoutine_) StopRoutine(resetRoutine_);
    resetRoutine_ = StartRoutine(ResetFragments());
}

vessa::Routine ImpactRestore::ResetFragments() {
    co_await vessa::WaitForSeconds(2);
    const vessa::Transform* frame = Frame();
    for (size_t i = 0; i < _fragments.size(); ++i) {
        vessa::Rigidbody* body = _fragments[i].get();
        if (!body) continue;
        body->useGravity = false;
        body->isKinematic = true;
        // Clears what is left of the motion, so that none of it carries over into the next hit.
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        vessa::Vector3 pos = frame ? frame->TransformPoint(_lastPos[i]) : _lastPos[i];
        vessa::Quaternion rot = frame ? frame->rotation() * _lastRotation[i] : _lastRotation[i];
        body->transform().SetPositionAndRotation(pos, rot);
    }
    if (!_obstacleMange) _obstacleMange = GetComponentInParent<ObstacleMange>(true);
    ObstacleMange* mange = _obstacleMange.get();
    if (!mange) {
        vessa::Debug::LogWarning("breakable piece " + figment().name() + " has no pool to return to");
        co_return;
    }
    // Copied before the message goes out, because the name is still needed for Despawn after the
    // handlers have run.
    std::string name = mange->prefabName;
    BrindleEvent::EventKit::Publish(GameMessage::GameCollisionRecycle{name});
    if (GameEntry::Pool) GameEntry::Pool->FigmentPool->Despawn(&mange->figment(), name);
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::ImpactRestore, "Harrowdale.ImpactRestore")
