// Fuzz target: arbitrary text parsed as a scripted run. A refused script must name the line at
// fault and return nothing; an accepted one must hold only steps the runner can carry out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/input_script.h"

using namespace rubello;

namespace {

bool ValidStep(const ScriptStep& step, int previousLine) {
    using Kind = ScriptStep::Kind;
    if (step.line <= previousLine) return false;
    if (step.ms < 0 || step.ms > MaxScriptTimeMs) return false;
    if (step.x < 0 || step.y < 0) return false;
    switch (step.kind) {
        case Kind::Key: return step.key != 0;
        case Kind::Type: return !step.text.empty();
        case Kind::Shot: return !step.text.empty() && step.text.find('/') == std::string::npos;
        case Kind::Hold: return step.holdMs >= 0 && step.holdMs <= MaxHoldMs;
        default: return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptStep> steps;
    std::string error;
    if (!ParseScript(text, steps, error)) {
        if (!steps.empty() || error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    long long total = 0;
    int line = 0;
    for (const ScriptStep& step : steps) {
        if (!ValidStep(step, line)) std::abort();
        line = step.line;
        total += step.ms;
    }
    if (total > MaxScriptTimeMs) std::abort();
    return 0;
}
