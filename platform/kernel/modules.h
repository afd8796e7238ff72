// Modules and instances: the running program's instance and the instances that stand for other
// programs' modules, so that GetModuleFileName works across programs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::kernel {

// The running program's HINSTANCE; GetModuleFileName of it is the running executable's path.
uint16_t ProgramInstance();

// An instance whose GetModuleFileName is `path`, the same handle for the same path; 0 for nullopt
// (and for an empty path). When the table is full the module asked for least recently is dropped
// to make room; its old handle then fails as a stale one does.
uint16_t ModuleForFile(const std::optional<std::string>& path);

// A handle that stands for another running instance of this program (hPrevInstance).
uint16_t PreviousInstance();

// The path of the running executable, or "" when it cannot be read.
std::string ExecutablePath();

// The name the single-instance lock is claimed under: the executable's file name.
std::string InstanceLockName();

}  // namespace platform::kernel
