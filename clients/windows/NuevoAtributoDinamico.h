#pragma once
// TFNuevoAtributoDinamico: adds an attribute to the shared catalogue from
// inside the value dialog, so the user need not leave the property or the
// request to define what it lacks.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QSqlQueryModel;
class TDBZupelLookupComboBox;
class TZupelEdit;

// Fills a pick list of these windows with every row of a query (the lists
// are short). Raises EZupel on a database error.
void AbrirLista(QSqlQueryModel *modelo, const QString &sql);

class TFNuevoAtributoDinamico : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFNuevoAtributoDinamico(QWidget *parent = nullptr);

    TDBZupelLookupComboBox *DBLTipo;
    TZupelEdit *MEDescripcion;

    // The id of the row this dialog inserted (0 before).
    int GetIdAtributoDinamico() const { return m_id; }
    void AAceptarExecute() override;

private:
    QSqlQueryModel *m_tipos;
    int m_id = 0;
};
