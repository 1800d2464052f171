#pragma once
// The print engine's fixture with the preview window installed: a test records pages, then runs its
// steps inside the modal preview that EndDoc opens; the window is closed after them, whatever they did.

#include "MotoreFixture.h"
#include "preview/FrmAnteprima.h"

#include <QStringList>
#include <functional>

class AnteprimaFixture : public MotoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Records `pagine` pages, each with the text "Pagina <n>", as the engine's current document.
    void registraPagine(int pagine);
    // Ends the document in preview mode and runs `passi` in the open window; returns when EndDoc returns.
    void inAnteprima(const std::function<void(FrmAnteprima&)>& passi);
    // The texts of each page of the last PDF document, and its page count.
    QStringList pagineUltimoPdf() const;

    static QString pannello(FrmAnteprima& f, int numero);
    static bool abilitato(FrmAnteprima& f, const QString& nome);
};
