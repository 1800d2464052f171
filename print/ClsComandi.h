#pragma once
// One recorded command of a preview document: the code of the engine member that recorded it and up to
// five arguments, each kept with the type it had in the call (a font size recorded as a 16-bit integer
// comes back as one). Plain values are copies taken when recording; the picture of PrintPicture is a
// shared reference to the picture object.

#include "OggettoImmagine.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <variant>

// The command codes, named after the members that record them.
enum class CodiceComando : qint16 {
    SpaziaturaLinea = 1,
    FontSize = 2,
    FontName = 3,
    FontBold = 4,
    FontItalic = 5,
    FontUnderLine = 6,
    ForeColor = 7,
    DrawStyle = 8,
    DrawWidth = 9,
    CurrentX = 10,
    CurrentY = 11,
    PrintLeft = 12,
    PrintRight = 13,
    PrintCentre = 14,
    PrintShape = 15,
    PrintPicture = 16,
    NewPage = 17, // page-break marker, never drawn
    PrintGriglia = 18,
    StampaTestoXY = 19,
    PrintRuotato = 20,
    StampaRigaGiustificata = 21,
    PrintIncasellato = 22,
};

// An argument: empty, 16-bit integer, 32-bit integer, single, Boolean, text, or a picture reference.
using ValoreComando =
    std::variant<std::monostate, qint16, qint32, float, bool, QString, std::shared_ptr<OggettoImmagine>>;

class ClsComandi
{
public:
    // A fresh command has code 0 and five empty arguments.
    ClsComandi() = default;
    ClsComandi(CodiceComando codice, std::initializer_list<ValoreComando> argomenti);

    qint16 Comando() const { return comando_; }
    void setComando(qint16 codice) { comando_ = codice; }

    const ValoreComando& P1() const { return p_[0]; }
    const ValoreComando& P2() const { return p_[1]; }
    const ValoreComando& P3() const { return p_[2]; }
    const ValoreComando& P4() const { return p_[3]; }
    const ValoreComando& P5() const { return p_[4]; }
    void setP1(const ValoreComando& v) { p_[0] = v; }
    void setP2(const ValoreComando& v) { p_[1] = v; }
    void setP3(const ValoreComando& v) { p_[2] = v; }
    void setP4(const ValoreComando& v) { p_[3] = v; }
    void setP5(const ValoreComando& v) { p_[4] = v; }

    // Argument n, 1 to 5.
    const ValoreComando& P(int n) const { return p_.at(static_cast<std::size_t>(n - 1)); }

private:
    qint16 comando_ = 0;
    std::array<ValoreComando, 5> p_{};
};

// Conversions of a stored argument to a member's parameter type, for replaying a command: an empty
// argument gives 0, False or ""; a real number taken to a whole one goes to the nearest, halves to even.
bool vuoto(const ValoreComando& v);
float comeSingle(const ValoreComando& v);
qint16 comeIntero16(const ValoreComando& v);
qint32 comeIntero32(const ValoreComando& v);
bool comeBooleano(const ValoreComando& v);
QString comeTesto(const ValoreComando& v);
std::shared_ptr<OggettoImmagine> comeImmagine(const ValoreComando& v);
