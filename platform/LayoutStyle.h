// The application's style: the platform's own, but with layouts settled at once.
#pragma once

namespace platform {

// Makes the application's style the platform's own with no widget animation: a window's
// layout then moves its menu bar and its contents to their places as it is laid out. With
// the animation a window made an animation object for each child on every layout (each
// showing of a dialog) and placed the child only on a later turn of the event loop, so a
// question asked and answered without the loop turning left its contents unplaced and its
// animations waiting to be deleted. Once per application; later calls do nothing.
void settleLayoutsAtOnce();

} // namespace platform
