#pragma once
// Sounds played in the background by the system's player program: "aplay -q <file>",
// started detached with the file name as an argument (never through a shell). Nothing
// plays when no player is installed.

#include <QString>

#include <vector>

// Starts the player on a WAV file and returns at once; false when no player was started.
bool PlaySoundFile(const QString& fileName);

// Plays the program's WAVE resource of that name the same way, from a copy in a
// temporary directory of the process; false when there is no such resource or no player
// was started.
bool PlaySoundResource(const QString& name);

// The player program and the arguments before the file name (by default "aplay" and
// "-q"); a program without a path is looked up in PATH. Tests put a recorder in its place.
void SetSoundPlayer(const QString& program, const std::vector<QString>& arguments);
