#pragma once
// TFAjustesPreciosInmuebles ("Ajuste masivo de precios"): raises or lowers
// by a percentage the prices of the available properties that pass a
// filter, shows the result and, on "Confirmar", writes the new prices in one
// transaction. Until then every adjustment lives only in the dialog.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "clients/rules/ListaDePreciosInmuebles.h"

class QComboBox;
class QTableView;
class TFloatEdit;
class TModeloAjustes;

class TFAjustesPreciosInmuebles : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAjustesPreciosInmuebles(QWidget *parent = nullptr);

    // Loads the rows; false (after telling the user) when they cannot be read.
    bool Inicializar(const TFiltrosInmuebles &criterios);

    TAjustesPreciosInmuebles Ajustes;
    TFloatEdit *FEAjuste;
    QComboBox *CAplicar;
    QTableView *DBGAjustes;
    QAction *AAplicarAjuste, *AReset, *AConfirmar;

    void AAplicarAjusteExecute();
    void AResetExecute();
    void AConfirmarExecute();

private:
    void Refrescar();
    TModeloAjustes *m_modelo;
};
