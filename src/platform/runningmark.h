#pragma once

namespace Platform {

// Marks this process, for the rest of its life, as a running copy of the program, so that the
// Windows installer and uninstaller can tell before they write anything that the program's
// files are in use. The mark is a named mutex in this session and in the global namespace
// (another user's session); the system drops it when the process ends, which is also when the
// files are free again. Nothing happens on other systems.
void markProgramRunning();

} // namespace Platform
