#pragma once
// An error that a member raises to its caller in the original design: a
// number, the source that raised it and a description. Members return it
// instead of throwing; a number of 0 means no error.

#include <QString>

namespace platform {

struct ControlError {
    int Number = 0;
    QString Source;
    QString Description;

    explicit operator bool() const { return Number != 0; }

    // The runtime's own errors that members raise.
    static ControlError overflow(const QString &source) { return {6, source, QStringLiteral("Dépassement de capacité")}; }
    static ControlError typeMismatch(const QString &source) { return {13, source, QStringLiteral("Type incompatible")}; }
};

} // namespace platform
