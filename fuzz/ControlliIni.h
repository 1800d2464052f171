#pragma once
// What the settings fuzz targets share: the check that stops the fuzzer, and names compared as the
// settings layer compares them (blanks around them dropped, case ignored), written out on their own so
// that the targets do not take the answer from the code they check.

#include <QString>
#include <cstdlib>

namespace controlliini {

inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

inline QString trimmedName(const QString& s)
{
    auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\x1a';
    };
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && blank(s.at(b)))
        ++b;
    while (e > b && blank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

inline bool sameName(const QString& a, const QString& b)
{
    return QString::compare(trimmedName(a), trimmedName(b), Qt::CaseInsensitive) == 0;
}

} // namespace controlliini
