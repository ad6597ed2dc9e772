#pragma once
// An authored animator controller: parameters, and per layer the states, the default state and
// the transitions. Read from JSON:
//   {"parameters": [{"name": "Trigger_Jump", "type": "Trigger"}, {"name": "Jump_ID", "type": "Int"},
//                   {"name": "NoDead", "type": "Bool", "default": true}, {"name": "Blend", "type": "Float"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "length": 1, "speed": 1, "loop": true, "tag": "",
//                            "transitions": [{"to": "Jump", "duration": 0.25, "fixedDuration": true,
//                                             "hasExitTime": false, "exitTime": 1, "offset": 0,
//                                             "conditions": [{"parameter": "Trigger_Jump", "mode": "If"},
//                                                            {"parameter": "Jump_ID", "mode": "Equals", "threshold": 3}]}]}],
//                "anyState": [{"to": "Dead", "canTransitionToSelf": false, "conditions": [...]}]}]}
// A controller with a single layer may give "defaultState", "states" and "anyState" at the top
// level instead of "layers". Condition modes: If and IfNot (bools; If for triggers), Greater and
// Less (ints, floats), Equals and NotEqual (ints). The default state is the first one when not
// named. A damaged controller is refused with an AssetError that names the fault.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"

namespace vessa {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = 0;       // state index in the layer
    float duration = 0;        // seconds, or a fraction of the source state's length
    bool hasFixedDuration = true;
    bool hasExitTime = false;
    float exitTime = 1;        // normalized time of the source state
    float offset = 0;          // normalized time at which the destination starts
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;       // hash of the name
    int fullPathHash = 0;   // hash of "Layer.Name"
    int tagHash = 0;
    float length = 1;       // seconds of one cycle at speed 1
    float speed = 1;
    bool loop = true;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    int FindState(int hash) const;  // by name or full-path hash; -1 when absent
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // Parses a controller; `source` names it in error messages. Throws AssetError.
    static std::shared_ptr<AnimatorController> Parse(const json::Value& doc, std::string_view source);
    static std::shared_ptr<AnimatorController> FromText(std::string_view text, std::string_view source);
    static std::shared_ptr<AnimatorController> FromFile(const std::string& file);

    int FindParameter(int hash) const;  // index, -1 when absent
};

}  // namespace vessa
