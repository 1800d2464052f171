#include "DialogoFile.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace platform::ui {

namespace {

// Qt's file list writes sizes and dates in the system's locale; this shows them in the program's.
class ColonneLocali : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        auto* file = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!file || ruolo != Qt::DisplayRole || (indice.column() != 1 && indice.column() != 3))
            return QIdentityProxyModel::data(indice, ruolo);
        const QFileInfo info = file->fileInfo(mapToSource(indice));
        if (indice.column() == 3)
            return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
        return info.isDir() ? QString() : QLocale().formattedDataSize(info.size());
    }
};

} // namespace

void PreparaDialogoFile(QFileDialog& dialogo)
{
    // A proxy model needs Qt's own dialog.
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setProxyModel(new ColonneLocali(&dialogo));
    if (auto* dettagli = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* colonne = dettagli->header();
        colonne->setStretchLastSection(false);
        colonne->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    // Room for the four columns beside the places list.
    dialogo.resize(dialogo.size().expandedTo(QSize(820, 480)));
}

} // namespace platform::ui
