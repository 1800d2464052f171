#include "Piegatura.h"

#include <QList>

#include <unicode/stringoptions.h>
#include <unicode/uchar.h>
#include <unicode/ucasemap.h>
#include <unicode/ustring.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace platform {

namespace {

// ---- UTF-8 ----------------------------------------------------------------------------------------------

// The character at `i` of a UTF-8 text, `i` moved past it. A byte that begins no well-formed character is
// read as itself, one byte, so that a text the engine holds in another encoding is still read through.
char32_t leggi(std::string_view t, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(t[i]);
    const int n = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    // ASCII, a stray byte, or a sequence cut short by the end.
    if (n <= 0 || i + std::size_t(n) >= t.size()) {
        ++i;
        return b0;
    }
    char32_t c = b0 & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(t[i + std::size_t(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return b0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += std::size_t(n) + 1;
    return c;
}

// The position after the character that begins at `p`, `limite` at most.
std::size_t dopoCarattere(std::string_view t, std::size_t p, std::size_t limite)
{
    ++p;
    while (p < limite && (static_cast<unsigned char>(t[p]) & 0xC0) == 0x80)
        ++p;
    return p;
}

// The position of the character that ends at `p`, `basso` at least.
std::size_t primaCarattere(std::string_view t, std::size_t p, std::size_t basso)
{
    --p;
    while (p > basso && (static_cast<unsigned char>(t[p]) & 0xC0) == 0x80)
        --p;
    return p;
}

std::u32string comeUcs4(QStringView testo)
{
    const QList<uint> c = testo.toUcs4();
    return std::u32string(c.cbegin(), c.cend());
}

// Each character as it is: QString::fromUcs4 would take a leading U+FEFF for a byte order mark and drop it.
QString daUcs4(const std::u32string& testo)
{
    QString out;
    out.reserve(qsizetype(testo.size()));
    for (const char32_t c : testo) {
        if (QChar::requiresSurrogates(c)) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(char16_t(c)));
        }
    }
    return out;
}

// ---- Folding ---------------------------------------------------------------------------------------------

struct ChiudiMappa
{
    void operator()(UCaseMap* m) const { ucasemap_close(m); }
};

const UCaseMap* mappa()
{
    static const std::unique_ptr<UCaseMap, ChiudiMappa> m([] {
        UErrorCode errore = U_ZERO_ERROR;
        UCaseMap* nuova = ucasemap_open("", U_FOLD_CASE_DEFAULT, &errore);
        return U_SUCCESS(errore) ? nuova : nullptr;
    }());
    return m.get();
}

// The folding of a text whose characters are ASCII or Latin-1's, into `out` (as many bytes: each of these
// folds to a character as long): A to Z and the capitals À to Þ (× apart) to the small letters, the rest
// to themselves. False, `out` unfinished, at any other character, and at "µ" and "ß", whose foldings are
// Greek and "ss": ICU folds those texts.
bool piegaRapido(std::string_view testo, char* out)
{
    const std::size_t n = testo.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Eight bytes of ASCII at a time: the bytes from "A" to "Z" get the bit of the small letters.
        if (n - i >= 8) {
            std::uint64_t otto;
            std::memcpy(&otto, testo.data() + i, 8);
            constexpr std::uint64_t Alti = 0x8080808080808080ull;
            if ((otto & Alti) == 0) {
                const std::uint64_t maiuscole = (otto + 0x3F3F3F3F3F3F3F3Full) & ~(otto + 0x2525252525252525ull) & Alti;
                otto |= maiuscole >> 2;
                std::memcpy(out + i, &otto, 8);
                i += 7;
                continue;
            }
        }
        const auto b = static_cast<unsigned char>(testo[i]);
        if (b < 0x80) {
            out[i] = char(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
            continue;
        }
        if ((b != 0xC2 && b != 0xC3) || i + 1 == n)
            return false;
        const auto c = static_cast<unsigned char>(testo[i + 1]);
        if ((c & 0xC0) != 0x80)
            return false;
        const unsigned carattere = ((b & 0x1Fu) << 6) | (c & 0x3Fu);
        if (carattere == 0xB5 || carattere == 0xDF)
            return false;
        out[i] = char(b);
        out[i + 1] = char(carattere >= 0xC0 && carattere <= 0xDE && carattere != 0xD7 ? c + 0x20 : c);
        ++i;
    }
    return true;
}

// A to Z in lower case, the rest as it is.
void piegaAscii(std::string_view testo, std::string& out)
{
    out.assign(testo);
    for (char& b : out) {
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
    }
}

// The folding of one character.
std::u32string piegaCarattere(char32_t c)
{
    if (c < 0x80)
        return std::u32string(1, c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c);
    UChar uno[2];
    int32_t n = 0;
    U16_APPEND_UNSAFE(uno, n, UChar32(c));
    // A character folds to three at most.
    UChar piegato[8];
    UErrorCode errore = U_ZERO_ERROR;
    const int32_t m = u_strFoldCase(piegato, 8, uno, n, U_FOLD_CASE_DEFAULT, &errore);
    if (U_FAILURE(errore))
        return std::u32string(1, c);
    std::u32string out;
    for (int32_t i = 0; i < m;) {
        UChar32 x;
        U16_NEXT(piegato, i, m, x);
        out.push_back(char32_t(x));
    }
    return out;
}

// ---- The ways of writing a folded text -------------------------------------------------------------------

// A character that folds to something else, and what.
struct Preimmagine
{
    char32_t fonte;
    std::u32string piegato;
};

// The characters outside ASCII that fold to something else, by the first character of their folding (the
// letters A to Z fold to a to z, which NOCASE holds already): "K" (the Kelvin sign) under "k", "ß" and "ſ"
// under "s", "À" under "à", and "ǰ", whose folding is its own decomposition, under "j". A character whose
// folding differs from it changes when its case is mapped (its folding is made from its case mappings), and
// every such character lies in the first two planes: only those, about three thousand, are folded, so that
// the first look-up of a code does not pay for a walk through every character.
const std::unordered_map<char32_t, std::vector<Preimmagine>>& preimmagini()
{
    static const auto tabella = [] {
        std::unordered_map<char32_t, std::vector<Preimmagine>> t;
        UErrorCode errore = U_ZERO_ERROR;
        const USet* mappati = u_getBinaryPropertySet(UCHAR_CHANGES_WHEN_CASEMAPPED, &errore);
        if (U_FAILURE(errore))
            return t;
        for (int32_t r = 0; r < uset_getRangeCount(mappati); ++r) {
            UChar32 primo = 0;
            UChar32 ultimo = 0;
            errore = U_ZERO_ERROR;
            uset_getItem(mappati, r, &primo, &ultimo, nullptr, 0, &errore);
            for (char32_t c = char32_t(std::max<UChar32>(primo, 0x80));
                 c <= char32_t(std::min<UChar32>(ultimo, 0x1FFFF)); ++c) {
                std::u32string f = piegaCarattere(c);
                if (f.empty() || (f.size() == 1 && f.front() == c))
                    continue;
                t[f.front()].push_back({c, std::move(f)});
            }
        }
        return t;
    }();
    return tabella;
}

// The most ways of writing a text looked for: each is a seek of the index.
constexpr std::size_t ScrittureMassime = 32;

// The ways of writing, as NOCASE tells texts apart (A to Z as a to z), of the texts whose folding is `p`
// (intero), or begins with `p` — that is, with which every such text begins. False past `massimo`.
bool scritture(const std::u32string& p, bool intero, std::size_t massimo, std::vector<std::u32string>& out)
{
    const auto& tabella = preimmagini();
    std::u32string fonte;
    bool troppe = false;
    auto passo = [&](auto& self, std::size_t i) -> void {
        if (troppe)
            return;
        if (i == p.size()) {
            out.push_back(fonte);
            troppe = out.size() > massimo;
            return;
        }
        // The character itself, which a folded text holds only as its own folding.
        const std::u32string proprio = piegaCarattere(p[i]);
        if (proprio.size() == 1 && proprio.front() == p[i]) {
            fonte.push_back(p[i]);
            self(self, i + 1);
            fonte.pop_back();
        }
        const auto altri = tabella.find(p[i]);
        if (altri == tabella.end())
            return;
        const std::size_t resto = p.size() - i;
        for (const Preimmagine& x : altri->second) {
            const std::u32string& f = x.piegato;
            // Its folding goes on as `p` does; or, for a beginning, `p` ends inside it.
            const bool segue = f.size() <= resto ? p.compare(i, f.size(), f) == 0
                                                 : !intero && f.compare(0, resto, p, i, resto) == 0;
            if (!segue)
                continue;
            fonte.push_back(x.fonte);
            self(self, std::min(p.size(), i + f.size()));
            fonte.pop_back();
        }
    };
    passo(passo, 0);
    return !troppe;
}

// The first text after every text that begins with `testo`, in NOCASE order; null when there is none.
QString dopoTutti(std::u32string testo)
{
    while (!testo.empty()) {
        char32_t c = testo.back() + 1;
        testo.pop_back();
        if (c == 0xD800)
            c = 0xE000;
        // A to Z are not keys of NOCASE: the key after "@" is "[".
        if (c >= U'A' && c <= U'Z')
            c = U'[';
        if (c <= 0x10FFFF) {
            testo.push_back(c);
            return daUcs4(testo);
        }
    }
    return {};
}

} // namespace

// ---- Folding ---------------------------------------------------------------------------------------------

QString Piegato(QStringView testo)
{
    QString out(testo.size(), Qt::Uninitialized);
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        UErrorCode errore = U_ZERO_ERROR;
        const int32_t n = u_strFoldCase(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                        reinterpret_cast<const UChar*>(testo.utf16()), int32_t(testo.size()),
                                        U_FOLD_CASE_DEFAULT, &errore);
        if (U_SUCCESS(errore)) {
            out.truncate(n);
            return out;
        }
        if (errore != U_BUFFER_OVERFLOW_ERROR)
            break;
        out.resize(n);
    }
    return testo.toString();
}

void PiegatoUtf8(std::string_view testo, std::string& out)
{
    out.resize(testo.size());
    if (piegaRapido(testo, out.data()))
        return;
    const UCaseMap* m = mappa();
    out.resize(testo.size() * 2 + 8);
    for (int tentativo = 0; m && tentativo < 2; ++tentativo) {
        UErrorCode errore = U_ZERO_ERROR;
        const int32_t n = ucasemap_utf8FoldCase(m, out.data(), int32_t(out.size()), testo.data(), int32_t(testo.size()),
                                                &errore);
        if (U_SUCCESS(errore)) {
            out.resize(std::size_t(n));
            return;
        }
        if (errore != U_BUFFER_OVERFLOW_ERROR)
            break;
        out.resize(std::size_t(n));
    }
    // Not UTF-8 after all: its ASCII letters folded, as the engine would.
    piegaAscii(testo, out);
}

int ConfrontoPiegato(QStringView a, QStringView b)
{
    const int c = QStringView(Piegato(a)).compare(QStringView(Piegato(b)));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// ---- ModelloSimile ---------------------------------------------------------------------------------------

ModelloSimile::ModelloSimile(std::string_view modello, char32_t escape)
{
    tratti_.emplace_back();
    std::string letterale; // the characters since the last wildcard, not folded yet
    std::string piegato;
    const auto chiudi = [&] {
        if (letterale.empty())
            return;
        PiegatoUtf8(letterale, piegato);
        Tratto& t = tratti_.back();
        if (!t.empty() && !t.back().uno)
            t.back().testo += piegato;
        else
            t.push_back({false, piegato});
        letterale.clear();
    };
    bool dopoEscape = false;
    for (std::size_t i = 0; i < modello.size();) {
        const std::size_t inizio = i;
        const char32_t c = leggi(modello, i);
        if (!dopoEscape && escape != 0 && c == escape) {
            dopoEscape = true;
            continue;
        }
        if (!dopoEscape && c == U'%') {
            chiudi();
            tratti_.emplace_back();
        } else if (!dopoEscape && c == U'_') {
            chiudi();
            tratti_.back().push_back({true, {}});
        } else {
            letterale.append(modello.substr(inizio, i - inizio));
        }
        dopoEscape = false;
    }
    chiudi();
    nulla_ = dopoEscape;
    const Tratto& primo = tratti_.front();
    if (!primo.empty() && !primo.front().uno)
        prefisso_ = primo.front().testo;
    esatto_ = tratti_.size() == 1 && (primo.empty() || (primo.size() == 1 && !primo.front().uno));
}

namespace {

// Whether `tratto` stands at `da` of the folded text, within `limite`: where it ends.
template <typename Tratto>
bool avanti(const Tratto& tratto, std::string_view t, std::size_t da, std::size_t limite, std::size_t& fine)
{
    std::size_t p = da;
    for (const auto& pezzo : tratto) {
        if (pezzo.uno) {
            if (p >= limite)
                return false;
            p = dopoCarattere(t, p, limite);
        } else {
            if (limite - p < pezzo.testo.size() || t.compare(p, pezzo.testo.size(), pezzo.testo) != 0)
                return false;
            p += pezzo.testo.size();
        }
    }
    fine = p;
    return true;
}

// Whether `tratto` ends at `a` of the folded text, from `basso` on: where it begins.
template <typename Tratto>
bool indietro(const Tratto& tratto, std::string_view t, std::size_t basso, std::size_t a, std::size_t& inizio)
{
    std::size_t p = a;
    for (auto pezzo = tratto.rbegin(); pezzo != tratto.rend(); ++pezzo) {
        if (pezzo->uno) {
            if (p <= basso)
                return false;
            p = primaCarattere(t, p, basso);
        } else {
            const std::size_t n = pezzo->testo.size();
            if (p - basso < n || t.compare(p - n, n, pezzo->testo) != 0)
                return false;
            p -= n;
        }
    }
    inizio = p;
    return true;
}

// The first place from `da` where `tratto` stands whole before `limite`: where it ends. The first is the
// one that ends first, since a stretch holds a fixed number of characters.
template <typename Tratto>
bool cerca(const Tratto& tratto, std::string_view t, std::size_t da, std::size_t limite, std::size_t& fine)
{
    const auto& primo = tratto.front();
    for (std::size_t p = da; p <= limite;) {
        if (!primo.uno) {
            const std::size_t q = t.find(primo.testo, p);
            if (q == std::string_view::npos || q + primo.testo.size() > limite)
                return false;
            p = q;
        }
        if (avanti(tratto, t, p, limite, fine))
            return true;
        if (p >= limite)
            return false;
        p = dopoCarattere(t, p, limite);
    }
    return false;
}

} // namespace

bool ModelloSimile::confronta(std::string_view t) const
{
    const std::size_t n = tratti_.size();
    std::size_t pos = 0;
    if (n == 1)
        return avanti(tratti_.front(), t, 0, t.size(), pos) && pos == t.size();
    // The first stretch at the start, the last at the end, the others each where it first stands between.
    std::size_t fine = t.size();
    if (!avanti(tratti_.front(), t, 0, t.size(), pos) || !indietro(tratti_.back(), t, pos, t.size(), fine))
        return false;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (!tratti_[i].empty() && !cerca(tratti_[i], t, pos, fine, pos))
            return false;
    }
    return true;
}

std::optional<char32_t> ModelloSimile::escapeDi(std::string_view escape)
{
    std::size_t i = 0;
    if (escape.empty())
        return std::nullopt;
    const char32_t c = leggi(escape, i);
    if (i != escape.size())
        return std::nullopt;
    return c;
}

bool ModelloSimile::corrisponde(std::string_view testo) const
{
    if (nulla_)
        return false;
    // A short text of Latin letters, as most are, folded on the stack.
    char breve[256];
    if (testo.size() <= sizeof breve && piegaRapido(testo, breve))
        return confronta(std::string_view(breve, testo.size()));
    thread_local std::string piegato;
    PiegatoUtf8(testo, piegato);
    return confronta(piegato);
}

// ---- Index ranges ----------------------------------------------------------------------------------------

std::vector<IntervalloNoCase> IntervalliPiegati(QStringView prefisso)
{
    std::u32string p = comeUcs4(Piegato(prefisso));
    for (;; p.pop_back()) {
        if (p.empty())
            return {IntervalloNoCase{}};
        std::vector<std::u32string> fonti;
        if (!scritture(p, false, ScrittureMassime, fonti))
            continue;
        std::vector<IntervalloNoCase> out;
        out.reserve(fonti.size());
        for (const std::u32string& f : fonti)
            out.push_back({daUcs4(f), dopoTutti(f)});
        return out;
    }
}

std::optional<std::vector<QString>> ScrittureDi(QStringView testo)
{
    std::vector<std::u32string> fonti;
    if (!scritture(comeUcs4(Piegato(testo)), true, ScrittureMassime, fonti))
        return std::nullopt;
    std::vector<QString> out;
    out.reserve(fonti.size());
    for (const std::u32string& f : fonti)
        out.push_back(daUcs4(f));
    return out;
}

} // namespace platform
