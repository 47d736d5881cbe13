#pragma once
// TPaginaInmueblePrivados: the "Datos Privados" tab of the property editor:
// the internal code, the owner (sought, added or changed as a person), the
// private notes and details, the deal's validity dates (for any deal kind
// but 1), who referred the property and the related colleague (F5 and F6
// from anywhere in the editor), and the street sign.
#include "base/CapaVentanas.h"
#include "clients/windows/PaginaInmueble.h"

class QDateEdit;
class QToolButton;
struct TDatosInmueble;

class TPaginaInmueblePrivados : public TPaginaInmueble {
    Q_OBJECT
public:
    TPaginaInmueblePrivados(TDM_Inmuebles *dm, QWidget *parent);
    // The users' list of "Tomado por:".
    void AbrirListas();
    void Mostrar(QChar modo, bool limitada) override;
    // The deal's dates as the boxes show them.
    void LeerFechas(TDatosInmueble &d) const;
    // Shows the owner of the row (picker when it no longer exists).
    void MostrarPropietario();

    QLabel *LCodInterno, *LNombrePropietario, *LDireccionPropietario, *LTelefonosPropietario, *LCelularPropietario;
    QLabel *LDerivador, *LColega;
    QToolButton *BBuscarPropietario, *BAgregarPropietario, *BModificarPropietario, *BBuscarDerivador, *BBuscarColega;
    QWidget *PVigencia;
    QDateEdit *DTPFechaNegocio, *DTPFechaVtoNegocio;
    QCheckBox *CBCartel;

    QAction *ABuscarPropietario, *AAgregarPropietario, *AModificarPropietario, *ABuscarDerivador, *ABuscarColega;
    void ABuscarPropietarioExecute();
    void AAgregarPropietarioExecute();
    void AModificarPropietarioExecute();
    void ABuscarDerivadorExecute();
    void ABuscarColegaExecute();
    void LDerivadorClick();
    void LColegaClick();
    void DBMLTipoNegocioClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *CrearPropietario();
    QWidget *CrearDetallesPrivados();
    QWidget *CrearVigencia(QWidget *padre);
    void MostrarVigencia();
    void ElegirPersonaEn(std::optional<int> TDatosInmueble::*campo, QLabel *label, const QString &titulo);
    void EditarPersonaEnLabel(std::optional<int> TDatosInmueble::*campo, QLabel *label, const QString &rol);
    QString NombreDe(std::optional<int> id);
};
