/*
 * Gives a scope a higher number whenever it is enabled, so TopScope can find the latest.
 */
#include "engine/ui/UiNavigationScope.h"

namespace engine {

namespace {
long long nextOpenSerial = 0;
}  // namespace

void UiNavigationScope::OnEnable() {
    openSerial_ = ++nextOpenSerial;
}

}  // namespace engine
