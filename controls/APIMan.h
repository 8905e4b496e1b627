#pragma once
// Sound helper of the styled controls.

#include <QString>

// Plays the named sound in the background: a WAV file when a file of that name exists
// (the name is taken as a path unchanged), else the program's WAVE resource of that name.
// A new sound replaces the one still playing. True when a file or a resource was found,
// whether or not it could be played; False when neither was (then nothing plays). An
// empty name finds neither.
bool PlaySoundByName(const QString& Name);
