// What the user part of the platform keeps between calls.
#pragma once

namespace platform::user {

struct UserState {};

}  // namespace platform::user
