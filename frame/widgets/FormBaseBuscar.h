#pragma once
// TFFormBaseBuscar: the modal lookup dialog with which a user picks one row
// (a person, a property, a request): a field list, a text box and a grid
// that narrows at every keystroke. Enter in the text or the grid, or a double
// click, accepts, but only when there is a row; the caller reads the chosen
// row (FilaElegida / ValorElegido) after Accepted.
//
// A subclass, in AConfigurarBusquedaExecute: sets the title, the SQL of
// qDatos (qDatos->Plantilla().SetSQL(...), with __FILTRO_DE_BUSQUEDA__ in its
// WHERE clause; ":idEmpresa" is bound to the current user's company), its
// other parameters (qDatos->Plantilla().SetParametro), the
// columns (DBSG->SetColumnas), the search fields (AgregarCampoBusqueda) and
// the field selected at first (SetCampoBusqueda). It may override AbrirTabla
// to bind more parameters before calling the base.
#include "base/CapaVentanas.h"
#include "widgets/DBSortGrid.h"
#include "widgets/DialogoBase.h"

class QLabel;
class QStandardItemModel;
class TDBZupelLookupComboBox;
class TZupelEdit;

class TFFormBaseBuscar : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFFormBaseBuscar(QWidget *parent = nullptr);

    // Configures and opens the lookup (once); runs by itself on first show.
    void Inicializar();

    TDBZupelLookupComboBox *DBMLCamposDeBusqueda;
    QStandardItemModel *CDSCamposDeBusqueda;
    TZupelEdit *MEpatron;
    TConsultaLista *qDatos;
    TDBSortGrid *DBSG;
    QLabel *LSinRegistros;
    QAction *AProcesarBusqueda, *AConfigurarBusqueda;
    QString SQLOriginal;

    void AgregarCampoBusqueda(const QString &campo, const QString &descripcion);
    void SetCampoBusqueda(const QString &campo);
    QVariantMap FilaElegida() const;
    QVariant ValorElegido(const QString &campo) const;

    // Accepts only when the list has a row.
    void AAceptarExecute() override;
    // Reopens the list with the text of MEpatron on the selected field.
    void AProcesarBusquedaExecute();

protected:
    virtual void AConfigurarBusquedaExecute();
    // Opens qDatos with the current search; shows a query error.
    virtual void AbrirTabla();
    virtual void qDatosAfterOpen();
    void FormShowPrimeraVez() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_inicializada = false;
};
