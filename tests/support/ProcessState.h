#pragma once

// The state a test can leave behind outside its world: screen size, loaded settings, the platform
// a test pretended to be, the URL opener, the haptics and sound switches, tween defaults and the
// reports of missing references. Every world fixture resets all of it before and after its test,
// so no test needs to know which of these another test touched.
namespace ProcessState {
void ResetAll();
}  // namespace ProcessState
