// Any bytes as a label layout file: reading must never leave the buffer, and what it accepts must
// survive being written and read again:
//   - an accepted file writes back (unless its pictures, repeated, outgrow the format) and re-reads;
//   - every field comes back (texts trimmed, floats bit for bit), except Riservato, written 0, and the
//     picture positions, which the writer recomputes; pictures come back for picture records only;
//   - writing the re-read layout gives the same bytes again.

#include "model/ModuloFile.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool stessiBit(float a, float b)
{
    return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b);
}

void confronta(const OggettoModulo& a, const OggettoModulo& b)
{
    check(a.Shape == b.Shape);
    check(a.Caption == b.Caption);
    check(a.PathImmagine == b.PathImmagine);
    check(a.BorderColor == b.BorderColor);
    check(a.BorderStyle == b.BorderStyle);
    check(a.BorderWidth == b.BorderWidth);
    check(stessiBit(a.FontSize, b.FontSize));
    check(a.FontName == b.FontName);
    check(a.FontBold == b.FontBold);
    check(a.FontItalic == b.FontItalic);
    check(a.FontUnderline == b.FontUnderline);
    check(stessiBit(a.Left, b.Left));
    check(stessiBit(a.Top, b.Top));
    check(stessiBit(a.Width, b.Width));
    check(stessiBit(a.Height, b.Height));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ErroreModulo errore;
    const std::optional<Modulo> primo = LeggiModulo(input, &errore);
    if (!primo) {
        check(errore.tipo != ErroreModulo::Tipo::Nessuno && !errore.testo.isEmpty());
        return 0;
    }
    check(primo->Oggetti.size() == primo->Testata.NumOggetti);
    for (qsizetype i = 0; i < primo->Oggetti.size(); ++i) {
        const OggettoModulo& o = primo->Oggetti.at(i);
        check(primo->immagine(i).has_value());
        check(o.Caption.size() <= ModuloFile::LarghezzaCaption && !o.Caption.startsWith(u' ')
              && !o.Caption.endsWith(u' '));
    }

    const std::optional<ImmaginiModulo> immagini = ImmaginiIncorporate(*primo);
    if (!immagini)
        return 0;
    const std::optional<QByteArray> scritto = ScriviModulo(*primo, *immagini, &errore);
    if (!scritto) {
        check(errore.tipo == ErroreModulo::Tipo::NonScrivibile);
        return 0;
    }
    const std::optional<Modulo> secondo = LeggiModulo(*scritto, &errore);
    check(secondo.has_value());
    const Modulo& a = *primo;
    const Modulo& b = *secondo;
    check(a.Testata.NumOggetti == b.Testata.NumOggetti);
    check(a.Testata.Orientation == b.Testata.Orientation);
    check(a.Testata.PaperSize == b.Testata.PaperSize);
    check(stessiBit(a.Testata.Width, b.Testata.Width));
    check(stessiBit(a.Testata.Height, b.Testata.Height));
    check(a.Oggetti.size() == b.Oggetti.size());
    for (qsizetype i = 0; i < a.Oggetti.size(); ++i) {
        confronta(a.Oggetti.at(i), b.Oggetti.at(i));
        check(b.Oggetti.at(i).Riservato == 0);
        const bool figura = a.Oggetti.at(i).Shape == FormaModulo::Immagine;
        check(b.immagine(i) == (figura ? a.immagine(i) : std::optional<QByteArray>(QByteArray())));
        if (!figura)
            check(b.Oggetti.at(i).InizioImmagine == 0 && b.Oggetti.at(i).LunghezzaImmagine == 0);
    }
    const std::optional<ImmaginiModulo> ancora = ImmaginiIncorporate(b);
    check(ancora.has_value());
    check(ScriviModulo(b, *ancora) == scritto);
    return 0;
}
