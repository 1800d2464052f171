#pragma once
// The main window's product list: all products in code order, or the products of the last GTIN
// look-up. It keeps a connection with an open read transaction for as long as it lists, so what it
// shows is the table as it stood when the list was opened (a static list), while other windows and
// the print form write freely. Only the row ids are read when the list opens; the rows are read a
// page at a time as the grid shows them, so a list of 100,000 products opens at once.

#include "platform/Database.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <optional>

class ModelloProdotti : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Origine { Nessuna, Tutti, Gtin };

    explicit ModelloProdotti(QObject* parent = nullptr);
    ~ModelloProdotti() override;

    // Each replaces the list (the grid sees one reset). On a failure the list stays closed and
    // empty and the DatabaseError is thrown to the caller, whose rule says whether it is reported.
    void apriTutti();
    void apriGtin(int campo, const QString& gtin); // campo 1: CodiceITF1, 2: CodiceITF2
    void riesegui(); // the same query again, with fresh values
    void chiudi();

    Origine origine() const { return origine_; }
    int campoGtin() const { return campo_; }
    const QString& gtin() const { return gtin_; }
    bool aperta() const { return db_.has_value(); }

    // A stored value (table order of columns) and the product code of a row; an empty value when the
    // row cannot be read.
    QVariant valore(int riga, int colonna) const;
    QString codice(int riga) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static constexpr int RighePagina = 200;

private:
    void apri(Origine origine, int campo, const QString& gtin);
    const QList<QVariantList>* pagina(int numero) const;

    Origine origine_ = Origine::Nessuna;
    int campo_ = 0;
    QString gtin_;
    mutable std::optional<platform::Database> db_;
    QList<qint64> chiavi_;
    mutable QHash<int, QList<QVariantList>> pagine_;
};
