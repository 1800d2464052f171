#pragma once
// The change of printer that an operator asks for in a window with a printer list (the preview window,
// the layout designer): a printer made current starts from its own settings, so the five settings that
// matter to a label (orientation, paper, copies, quality, colour) are saved before the change and written
// back after it, each only where the new printer can take it. Nothing of the driver is touched: the
// settings go through the engine's printer properties.

#include <QString>
#include <QtGlobal>

class LumoPrint;

// The five settings, Windows codes (Stampanti.h).
struct ParamPrinter
{
    qint16 Orientation = 0;
    qint16 PaperSize = 0;
    qint16 Copies = 0;
    qint16 PrintQuality = 0;
    qint16 ColorMode = 0;
};

// What the owning window gives: the text of its printer list, its caption (the title of the paper-size
// warning) and its re-layout after a change of printer.
class ProprietarioStampante
{
public:
    virtual ~ProprietarioStampante() = default;
    virtual QString TestoListaStampanti() const = 0;
    virtual QString Caption() const = 0;
    virtual void ReimpostaPrinter() = 0;
};

class ClsImpostaPrinter
{
public:
    ClsImpostaPrinter(LumoPrint& motore, ProprietarioStampante& proprietario);

    // True saves the current printer's five settings; False writes them back: orientation always, copies
    // above 0, quality -4 to -1, colour 1 or 2, the paper last. A refused setting stops the write-back with
    // the routine error box "F_Anteprima.MemImpParamPrinter".
    void MemImpParamPrinter(bool bMemorizza);
    // A paper size the printer refuses gives "Impossibile impostare il formato di carta codice <n> su
    // <printer>" and leaves the paper it had.
    void ImpostaPaperSize(qint16 nPaperSize);
    // Makes the printer named by the owner's list current, carrying the five settings, then re-lays the owner.
    void SelezionaPrinter();

    const ParamPrinter& Param() const { return param_; }

private:
    LumoPrint& motore_;
    ProprietarioStampante& proprietario_;
    ParamPrinter param_;
};
