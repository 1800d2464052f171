// The station's file dialog: the modification date in Italian whatever the system's regional settings,
// and the detail columns as wide as what they show.
#include "platform/ui/DialogoFile.h"

#include "common/Schermate.h"
#include "common/TestSupport.h"

#include <QAbstractProxyModel>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

// Expects the fixed date in Italian short format in column 3, no English month name in that
// column, and each visible column of the file's row and header wide enough for its content.
TEST(DialogoFile, DatesAreItalianAndColumnsWhole)
{
    testsupport::CarattereApplicazione carattere;
    QTemporaryDir cartella;
    const QString nome = QStringLiteral("Etichetta pallet con un nome lungo.lpp");
    {
        QFile f(cartella.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x'));
        // The file is closed after the write so its 5000 bytes reach the disk before the time is
        // set, since a write flushed later would move the modification time again.
        f.close();
        const QDateTime quando(QDate(2026, 12, 14), QTime(20, 58));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    QFileDialog dialogo(nullptr, QStringLiteral("Ricerca Etichetta Base"), cartella.path(),
                        QStringLiteral("Etichette *.lpp (*.lpp)"));
    platform::ui::PreparaDialogoFile(dialogo);
    // Only the detail view shows the size and date columns that are checked below.
    dialogo.setViewMode(QFileDialog::Detail);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo, testsupport::AttesaMassimaMs));
    // The view is looked up by object name inside Qt's own widget dialog; if it is missing, the
    // test stops here.
    auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(vista);
    auto* proxy = qobject_cast<QAbstractProxyModel*>(vista->model());
    ASSERT_TRUE(proxy);
    // The view's model is a proxy over the file system model, so the file's index is taken from
    // the source and mapped to the proxy.
    auto* file = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    ASSERT_TRUE(file);
    QModelIndex riga;
    // The file system model fills rows and columns asynchronously, so the test waits until the
    // file's row exists and its date column has text.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            riga = proxy->mapFromSource(file->index(cartella.filePath(nome)));
            return riga.isValid() && !riga.siblingAtColumn(3).data().toString().isEmpty();
        },
        testsupport::AttesaMassimaMs));
    QTest::qWait(50);
    testsupport::SalvaSchermata(&dialogo, QStringLiteral("dialogo-file"));

    const QString data = riga.siblingAtColumn(3).data().toString();
    // The expected date is built with the same Italian short format as the dialog, so the test
    // expects exactly that text and no other layout.
    EXPECT_EQ(data,
              QLocale(QLocale::Italian).toString(QDateTime(QDate(2026, 12, 14), QTime(20, 58)), QLocale::ShortFormat));
    EXPECT_FALSE(data.contains(QStringLiteral("Dec")));
    EXPECT_EQ(riga.siblingAtColumn(1).data().toString(), QLocale().formattedDataSize(5000));

    QHeaderView* colonne = vista->header();
    for (int c = 0; c < colonne->count(); ++c) {
        if (colonne->isSectionHidden(c))
            continue;
        const QString testo = riga.siblingAtColumn(c).data().toString();
        // Column 0 also draws the file icon, so its width must cover the icon plus an 8-pixel
        // margin besides the text.
        const int icona = c == 0 ? vista->iconSize().width() + 8 : 0;
        EXPECT_GE(colonne->sectionSize(c), vista->fontMetrics().horizontalAdvance(testo) + icona)
            << c << " " << testo.toStdString();
        // The section must also be at least its header's size hint.
        EXPECT_GE(colonne->sectionSize(c), colonne->sectionSizeHint(c)) << c;
    }
}
