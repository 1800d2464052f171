#pragma once
// The numerator list without its widgets: the list of Numeratori (a browse grid with no search, filter
// or sort), "Nuovo" that names a new numerator, the record selector that opens a row, and ReQuery. The
// name goes to the numerator form through lblCode1. The dialog that hosts the list hides its own
// buttons while the numerator form is open: formAperto says so before the form opens and after it has
// closed, whatever happened in between.

#include "LogicaNumer.h"
#include "grid/ModelloGriglia.h"

#include <QString>
#include <functional>
#include <optional>

// The list's model: the numerator grid's headers are one line each.
class ModelloNumeratori : public ModelloGriglia
{
    Q_OBJECT

public:
    explicit ModelloNumeratori(platform::PagedList::Opener apertura, QObject* parent = nullptr);
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

class LogicaNumeratori
{
public:
    static constexpr int LunghezzaNome = 20;

    explicit LogicaNumeratori(platform::PagedList::Opener apertura);

    // The input box of "Nuovo" ("Immettere il nome Numeratore"): the answer, nothing for Cancel.
    std::function<std::optional<QString>()> chiediNome;
    // The numerator form, modal, for a name; how it ended.
    std::function<EsitoNumer(const QString& nome)> apriNumeratore;
    // True just before the numerator form opens, false once it has closed.
    std::function<void(bool aperto)> formAperto;

    ModelloNumeratori& modello() { return modello_; }
    const QString& lblCode1() const { return lblCode1_; }

    // The dialog's load and "ReQuery": every numerator, read afresh. A failure is shown.
    void apri();
    // "Nuovo": the answer cut to 20 characters, upper-cased and trimmed names the numerator; an empty
    // answer, Cancel, or blanks alone open nothing.
    void nuovo();
    // The record selector of a row: that numerator in the form.
    void rigaScelta(int riga);

private:
    void apriForm();

    ModelloNumeratori modello_;
    QString lblCode1_;
};
