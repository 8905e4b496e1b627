#include "platform/base/Secret.h"

#include <QByteArray>

#include <cstring>
#include <string.h>

TSecret::TSecret(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    FBytes.assign(utf8.constData(), utf8.constData() + utf8.size());
    FBytes.push_back('\0');
    explicit_bzero(utf8.data(), static_cast<size_t>(utf8.size()));
}

TSecret::TSecret(TSecret&& other) noexcept : FBytes(std::move(other.FBytes))
{
    other.FBytes.clear();
}

TSecret& TSecret::operator=(TSecret&& other) noexcept
{
    if (this != &other) {
        Wipe();
        FBytes = std::move(other.FBytes);
        other.FBytes.clear();
    }
    return *this;
}

void TSecret::Wipe()
{
    if (!FBytes.empty())
        explicit_bzero(FBytes.data(), FBytes.size());
    FBytes.clear();
    FBytes.shrink_to_fit();
}

void WipeString(QString& text)
{
    if (!text.isEmpty() && !text.isDetached()) {
        text.clear();  // shared: the other holder keeps the characters
        return;
    }
    if (!text.isEmpty())
        explicit_bzero(text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

void WipeBytes(char* text)
{
    if (text)
        explicit_bzero(text, std::strlen(text));
}
