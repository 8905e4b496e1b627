#pragma once
// Event sounds, played in the background through libcanberra, one at a time: a new sound
// replaces the one still playing. Nothing is reported when there is no sound device or a
// file cannot be played; the calls return at once.

#include "platform/base/Units.h"

#include <QString>

#include <memory>

// Starts a sound file (WAV); false when it could not be started.
bool PlaySoundFile(const QString& fileName);

// Plays the program's WAVE resource of that name the same way, from a copy in a
// temporary directory of the process; false when there is no such resource or it could
// not be started.
bool PlaySoundResource(const QString& name);

// Where the sounds go. The default output is libcanberra; tests put a recorder in its place.
class TSoundOutput {
public:
    virtual ~TSoundOutput() = default;
    // Stops the sound still playing, if any.
    virtual void Stop() = 0;
    // Starts the file in the background; false when it could not be started.
    virtual bool Start(const QString& fileName) = 0;
};

// Replaces the output; nullptr goes back to libcanberra.
void SetSoundOutput(std::unique_ptr<TSoundOutput> output);

// Stops the sound still playing.
void StopSound();

// The sound unit: its end stops the sound still playing.
TUnitEntry SoundUnit();
