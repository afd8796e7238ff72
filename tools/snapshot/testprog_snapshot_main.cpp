// The platform's test program under the snapshot tool: its WINMAIN on the virtual desktop, scripted.
#include "snapshot.h"

int main(int argc, char** argv) { return platform::SnapshotMain(argc, argv); }
