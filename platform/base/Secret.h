#pragma once
// A secret (a password) held in memory only: its bytes are overwritten when it is
// replaced, wiped or freed, and it is never copied.

#include <QString>

#include <vector>

class TSecret {
public:
    TSecret() = default;
    // The text as UTF-8; the caller wipes its own copy (WipeString).
    explicit TSecret(const QString& text);
    TSecret(TSecret&& other) noexcept;
    TSecret& operator=(TSecret&& other) noexcept;
    TSecret(const TSecret&) = delete;
    TSecret& operator=(const TSecret&) = delete;
    ~TSecret() { Wipe(); }

    bool Empty() const { return FBytes.size() <= 1; }
    // NUL-terminated UTF-8, valid until the secret changes.
    const char* CStr() const { return FBytes.empty() ? "" : FBytes.data(); }
    void Wipe();

private:
    std::vector<char> FBytes;
};

// Overwrites a string's characters in place, then empties it.
void WipeString(QString& text);
// Overwrites a NUL-terminated buffer in place.
void WipeBytes(char* text);
