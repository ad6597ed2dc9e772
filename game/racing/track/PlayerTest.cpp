/*
 * Hands the rider back and forth between the spline follower and physics. The key press stores the
 * time and spline percent of takeoff, switches the follower off and pushes the body. Landing is
 * resolved either by a trigger contact and a ray cast, or by waitEnd, which works from the stored
 * percent and the follow speed. Both ways set the percent before following resumes.
 */
#include "game/racing/track/PlayerTest.h"

#include <sstream>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/RefJson.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace {
// Default stream formatting keeps six significant digits, so 0.123456789 is logged as 0.123457.
std::string Text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

void PlayerTest::Start() {
    rb = GetComponent<vessa::Rigidbody>();
    if (!rb) vessa::Debug::LogError("未找到 Rigidbody 组件，请确保将 Rigidbody 附加到该物体上。");
}

void PlayerTest::FixedUpdate() {
    vessa::Rigidbody* body = rb.get();
    vessa::SplineFollower* follower = curvexRider.get();
    if (!body || !follower || !vessa::Input::GetKeyDown(vessa::KeyCode::A)) return;
    // A kinematic body ignores forces, and an active follower would keep placing the rider on the
    // spline, so both are switched before the push.
    body->isKinematic = false;
    follower->follow = false;
    startLeaveGroundTime = vessa::Time::time();
    startLeaveGroundSplinePercent = follower->GetPercent();
    vessa::Debug::Log("开始离地游戏时间: " + Text(startLeaveGroundTime));
    vessa::Debug::Log("开始离地百分比  " + Text(startLeaveGroundSplinePercent));
    // The direction is not normalized: a magnitude of 10 pushes 5 forward and 10 up.
    body->AddForce((transform().forward() * 0.5f + transform().up()) * forceMagnitude, vessa::ForceMode::Force);
}

void PlayerTest::OnTriggerEnter(vessa::Collider& other) {
    leavedGroundTime = vessa::Time::time() - startLeaveGroundTime;
    // Contacts within 0.1 seconds of takeoff are ignored, as the rider may still touch the path it
    // is leaving: takeoff at 5.0 and contact at 5.05 does nothing.
    if (!other.figment().CompareTag("Path") || leavedGroundTime <= 0.1f) return;
    vessa::Debug::Log(other.figment().name());
    vessa::RaycastHit hit;
    double percent = 0;
    if (!CastSplineRay(hit, percent, layerMask, 1, 0, 1, true)) return;
    if (vessa::Transform* t = hit.transform()) vessa::Debug::Log(t->figment().name());
    std::ostringstream line;
    line << "Hit something at (" << hit.point.x << ", " << hit.point.y << ", " << hit.point.z << ") with percent "
         << percent;
    vessa::Debug::Log(line.str());
    // (The editor pauses here and after the move; outside it there is nothing to pause.)
    if (vessa::SplineFollower* follower = curvexRider.get()) {
        // The percent is set first so that following resumes at the landing point and not where
        // the rider took off.
        follower->SetPercent(percent, false, false);
        follower->follow = true;
    }
}

bool PlayerTest::CastSplineRay(vessa::RaycastHit& hit, double& hitPercent, int mask, double, double, double,
                               bool hitTriggers) {
    hit = vessa::RaycastHit{};
    hitPercent = 0;
    vessa::SplineFollower* follower = curvexRider.get();
    vessa::SplineComputer* spline = follower ? follower->spline() : nullptr;
    if (!spline) return false;
    return spline->Raycast(hit, hitPercent, mask, 1.0, 0.0, 1.0, hitTriggers);
}

vessa::Routine PlayerTest::waitEnd() {
    co_await vessa::WaitForSeconds(2.f);
    leavedGroundTime = 2;
    vessa::SplineFollower* follower = curvexRider.get();
    vessa::SplineComputer* spline = follower ? follower->spline() : nullptr;
    if (!spline) co_return;
    // The factor 2 matches the two-second wait above. With speed 10, length 200 and takeoff at
    // 0.3, the rider covers 20 units and lands at 0.3 + 20 / 200 = 0.4.
    const double d = double(follower->followSpeed) * 2.0;
    const double length = spline->CalculateLength();
    vessa::Debug::Log(Text(d) + " " + Text(length));
    // Physics lets go of the body before the follower takes over the position.
    if (vessa::Rigidbody* body = rb.get()) body->isKinematic = true;
    const double percent = startLeaveGroundSplinePercent + d / length;
    vessa::Debug::Log("落地百分比  " + Text(percent) + "  startLeaveGroundSplinePercent  " +
                      Text(startLeaveGroundSplinePercent) + "    leavedGroundSplinePercent    " + Text(d / length) + "  ");
    follower->SetPercent(percent);
    follower->follow = true;
}

VESSA_COMPONENT(PlayerTest, "PlayerTest", (layerMask, AppliedForce, forceMagnitude, curvexRider))
