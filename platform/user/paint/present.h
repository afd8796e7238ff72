// Presenting: hands the changed parts of our shown top-level surfaces to the driver. Called before
// every wait for input, so the screen shows what the program has drawn.
#pragma once

namespace platform::user {

void PresentDamage();

}  // namespace platform::user
