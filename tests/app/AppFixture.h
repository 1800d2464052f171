#pragma once
// The main window on a scratch program folder: settings copied from data/, a few products, a fixed
// clock, a recording messenger, and recording stand-ins of the print form and the menu's windows.

#include "app/FinestreCollegate.h"
#include "app/FrmMain.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"

#include "common/TestSupport.h"
#include "common/StampaQString.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace apptest {

// Every test in the fixture runs at this one moment. For example, the archive test expects a PDF
// named 20240305-090730.
inline const QDateTime Adesso(QDate(2024, 3, 5), QTime(9, 7, 30));

// What the print form was asked, and what the main window showed at that moment.
struct AperturaStampa
{
    QWidget* owner = nullptr;
    QString codice;
    QString fldBarCode;
    QString dataProduzione;
};

class StampaRegistrata : public ApriModuloStampa
{
public:
    void apri(QWidget* owner, const QString& codice) override
    {
        AperturaStampa a{owner, codice, {}, {}};
        // With no owner, or no fldBarCode child, the recorded barcode text stays empty.
        if (auto* fld = owner ? owner->findChild<QLineEdit*>(QStringLiteral("fldBarCode")) : nullptr)
            a.fldBarCode = fld->text();
        // The production date is recorded only when the owner is the main window itself.
        if (auto* main = qobject_cast<FrmMain*>(owner))
            a.dataProduzione = main->dataProduzione();
        aperture.append(a);
        // The callback runs after the request is appended, so it already sees that request in
        // aperture.
        if (durante)
            durante(codice);
    }
    void preriscalda() override { ++preriscaldamenti; }
    QList<AperturaStampa> aperture;
    int preriscaldamenti = 0;
    std::function<void(const QString&)> durante; // what happens while the form is open
};

class FinestreRegistrate : public FinestreMenu
{
public:
    // Each password check is recorded as "password" and answered with the password flag, which is
    // true by default.
    bool passwordAccettata(QWidget*) override
    {
        aperte.append(QStringLiteral("password"));
        return password;
    }
    void manutenzioneBrand(QWidget* o) override { registra("frmBrand0", o); }
    void manutenzioneProdotti(QWidget* o) override { registra("frmProdo0", o); }
    void proprieta(QWidget* o) override { registra("frmOptions", o); }
    void dataProduzione(QWidget* o) override { registra("frmData", o); }
    void ristampa(QWidget* o) override { registra("frmRistampa", o); }
    void informazioni(QWidget* o) override { registra("frmAbout", o); }

    QStringList aperte;
    QList<QWidget*> owner;
    bool password = true;

private:
    // aperte and owner grow together, so the same index names a window and the widget that opened
    // it.
    void registra(const char* nome, QWidget* o)
    {
        aperte.append(QString::fromLatin1(nome));
        owner.append(o);
    }
};

// Products get fixed values and the DEMO brand, which aggiungiProdotti inserts first.
inline Prodotto prodotto(const QString& codice, const QString& itf1 = {}, const QString& itf2 = {})
{
    Prodotto p;
    p.Codice = codice;
    p.Descrizione1 = QStringLiteral("Descrizione ") + codice;
    p.Brand = QStringLiteral("DEMO");
    p.CodiceITF1 = itf1;
    p.CodiceITF2 = itf2;
    p.Quantita = 40;
    p.PesoNetto = 652.4;
    p.TipoLotto = 3;
    p.Update = QStringLiteral("05/03/2024");
    return p;
}

inline void aggiungiProdotti(const QList<Prodotto>& prodotti)
{
    platform::Database db = ApriDataBase();
    // INSERT OR IGNORE lets a second call, or a brand already present, pass without error.
    db.exec(QStringLiteral("INSERT OR IGNORE INTO Brand (Brand, DescBrand) VALUES (?, ?)"),
            {QStringLiteral("DEMO"), QStringLiteral("Marchio dimostrativo")});
    for (const Prodotto& p : prodotti)
        SalvaProdotto(db, p);
}

class MainFixture : public ::testing::Test
{
protected:
    MainFixture()
    {
        // The clock and both database paths are set in the constructor, before any window or
        // archive is opened.
        platform::Clock::setFixed(Adesso);
        Percorsi().PathDatabase = cartella.file(QStringLiteral("DataBase/DataBase.mdb"));
        Percorsi().PathAttivita = cartella.file(QStringLiteral("DataBase/Attivita.mdb"));
    }
    ~MainFixture() override
    {
        if (main)
            main->hide();
        main.reset();
    }

    // The main window, loaded and shown as the operator sees it, with the focus in the search box.
    FrmMain& apriMain()
    {
        // main is the last member declared, so it is destroyed before stampa and finestre, which
        // it was given.
        main = std::make_unique<FrmMain>(stampa, finestre);
        EXPECT_TRUE(main->carica());
        main->show();
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), testsupport::AttesaMassimaMs));
        // The focus is placed in the search box only after the window is active; on an inactive
        // window it would not take.
        casella()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return *main;
    }

    template <typename T>
    T* controllo(const char* nome)
    {
        T* w = main->findChild<T*>(QString::fromLatin1(nome));
        // A missing control fails the test but still returns nullptr, so callers that carry on may
        // dereference null.
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QLineEdit* casella() { return controllo<QLineEdit>("txtCodice"); }
    QTableView* griglia() { return controllo<QTableView>("DataGrid1"); }
    QLabel* pannello(int n) { return controllo<QLabel>(QStringLiteral("Panel%1").arg(n).toLatin1().constData()); }

    // Types an entry into the search box and ends it as a scanner does.
    void scansiona(const QString& testo, const QString& fine = QStringLiteral("\r"))
    {
        casella()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        casella()->clear();
        QTest::keyClicks(casella(), testo);
        // "\r" is sent as the Return key, like a scanner's suffix; any other ending is typed as
        // text.
        if (fine == QLatin1String("\r"))
            QTest::keyClick(casella(), Qt::Key_Return);
        else
            QTest::keyClicks(casella(), fine);
        // The search runs once the focus change is over.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    QStringList codiciInGriglia()
    {
        QStringList out;
        // The codes come from the main window's list, not from the view, so rows scrolled out of
        // sight are included too.
        for (int r = 0; r < main->elenco().rowCount(); ++r)
            out.append(main->elenco().codice(r));
        return out;
    }

    testsupport::ProgramFolderFixture cartella;
    platform::RecordingMessenger messaggi;
    StampaRegistrata stampa;
    FinestreRegistrate finestre;
    std::unique_ptr<FrmMain> main;
};

} // namespace apptest
