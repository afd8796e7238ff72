// The resources the clock runs with in its behaviour tests: its own compiled resource script when
// the build has one, else none (LoadIcon and CreateDialog then find nothing).
#include "clock_fixture.h"

namespace clocktest {

const platform::ResourceSet& ClockResources()
{
#ifdef PERCHLIN_CLOCK_RESOURCES
    return platform::ProgramResources();
#else
    static const platform::ResourceSet none;
    return none;
#endif
}

}  // namespace clocktest
