#pragma once
// Whether anything listens to a signal of an object: QObject keeps the question to itself,
// and a member pointer named through a derived class reaches it.
#include <QMetaMethod>
#include <QObject>

namespace shell_test {

struct SignalPeek : QObject {
    static bool Connected(const QObject& o, const char* signature) {
        const int i = o.metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature).constData());
        if (i < 0) return false;
        bool (QObject::*connected)(const QMetaMethod&) const = &SignalPeek::isSignalConnected;
        return (o.*connected)(o.metaObject()->method(i));
    }
};

}  // namespace shell_test
