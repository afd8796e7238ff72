// Resource compiler: the C++ source that carries compiled resources into a program, and the
// dependency file that tells the build when to compile them again.
#pragma once

#include <string>
#include <vector>

#include "base/resource_set.h"

namespace rc {

// C++ defining platform::ProgramResources() with `resources`; `script` names the source in the
// file's heading.
std::string EmitProgramResources(const platform::ResourceSet& resources, const std::string& script);

// A make-style dependency rule: "target: dep dep ...".
std::string EmitDepfile(const std::string& target, const std::vector<std::string>& dependencies);

}  // namespace rc
