#pragma once
// The boundary between the model's cp932 bytes and Qt's strings.
#include <QString>

#include "rt/bytes.hpp"
#include "rt/text.hpp"

namespace rt::qt {

// Bytes that are no cp932 character show as the replacement glyph.
inline QString qstr(const Bytes& text) { return QString::fromUtf8(toUtf8(text)); }
// Characters cp932 lacks become '?'.
inline Bytes bytes(const QString& text) { return fromUtf8(text.toStdString()); }

// Multi-line edits hold line breaks as CR LF in the model and as '\n' in Qt.
inline QString qlines(const Bytes& text) {
    QString s = qstr(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
inline Bytes crlfBytes(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return bytes(s);
}

// Button and check-box captions: '&' is shown, not taken as a mnemonic.
inline QString caption(const Bytes& text) { return qstr(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace rt::qt
