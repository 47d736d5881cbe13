#pragma once
// What the three add-location dialogs (province, locality, neighbourhood)
// share: the parent shown in a disabled pick list, the name of the new row,
// the check that a name was given, and the save in one transaction.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "db/Registro.h"

class QLabel;
class QStandardItemModel;
class TDBZupelEdit;
class TDBZupelLookupComboBox;

class TFNuevaUbicacion : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    // The id of the row the dialog created (after Accepted).
    int IdNuevo = -1;
    // Only mode 'A' is served: other modes leave the dialog empty. The id of
    // the record is not used (callers pass -1).
    void Inicializar(QChar modo, int idPadre, int id);

protected:
    struct TDatos {
        QString titulo;
        QString etiquetaPadre, tablaPadre, campoPadre; // the parent: "País:", Paises, idPais
        QString etiquetaNombre, campoNombre;
        QString tabla; // whose columns the row has
        QString mensajeSinNombre;
    };
    TFNuevaUbicacion(const TDatos &datos, QWidget *parent);
    // Writes the row inside the open transaction and returns its id.
    virtual int Guardar(TRegistro &fila) = 0;
    void AAceptarExecute() override;

    TRegistro *Fila;
    TDBZupelLookupComboBox *DBMLPadre;
    TDBZupelEdit *DBENombre;

private:
    TDatos m_datos;
    QStandardItemModel *m_padre;
};
