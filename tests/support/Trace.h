#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace testing_support {

// Collects "object:hook" lines so a test can compare a whole lifecycle at once.
struct Trace {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Records every hook it receives into a trace.
class Recorder : public engine::Component {
public:
    explicit Recorder(Trace& trace, bool recordFrames = true) : trace_(trace), recordFrames_(recordFrames) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        if (recordFrames_) Add("Update");
    }
    void LateUpdate() override {
        if (recordFrames_) Add("LateUpdate");
    }
    void FixedUpdate() override {
        if (recordFrames_) Add("FixedUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

protected:
    void Add(const std::string& hook) { trace_.Add(gameObject().name() + ":" + hook); }
    Trace& trace_;
    bool recordFrames_;
};

}  // namespace testing_support
