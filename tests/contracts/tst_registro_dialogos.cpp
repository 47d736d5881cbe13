// Once every built subsystem has registered its windows, every dialog id a
// subsystem declares and every window the main window opens (its menu
// entries and the start screen's figures) is registered, or named in the one
// list below of windows still to be built. Opening a dialog requires a
// declared id, so this covers every dialog opened anywhere.
#include "Prueba.h"
#include "clients/rules/Dialogos.h"
#include "clients/windows/RegistroClientes.h"
#include "contracts/rules/Dialogos.h"
#include "ledger/rules/DialogosCaja.h"
#include "contracts/windows/RegistroContratos.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/RegistroCobranzas.h"
#include "collections/windows/AportesCobranzas.h"
#include "condominiums/rules/Dialogos.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/RegistroPropietarios.h"
#include "condominiums/windows/RegistroConsorcios.h"
#include "sales_cash/windows/RegistroVentasCaja.h"
#include "session/MenuPrincipal.h"
#include "sales_cash/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include <QSet>
#include <QTest>

namespace {
// The windows of the subsystems not built yet that built ones already open.
const QSet<QString> SinConstruir = {
    // owners
};

QStringList DialogosDeclarados()
{
    QStringList r;
    for (const char *c : DialogosClientes::Ids) r << QLatin1String(c);
    for (const char *c : DialogosPosteriores::Ids) r << QLatin1String(c);
    for (const char *c : DialogosContratos::Ids) r << QLatin1String(c);
    for (const char *c : DialogosCaja::Ids) r << QLatin1String(c);
    for (const char *c : DialogosCobranzas::Ids) r << QLatin1String(c);
    for (const char *c : DialogosPropietarios::Ids) r << QLatin1String(c);
    for (const char *c : DialogosConsorcios::Ids) r << QLatin1String(c);
    for (const char *c : DialogosVentas::Ids) r << QLatin1String(c);
    return r;
}
}

class TstRegistroDialogos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegistroClientes::Registrar();
        RegistroContratos::Registrar();
        RegistroCobranzas::Registrar();
        RegistroPropietarios::Registrar();
        RegistroVentasCaja::Registrar();
        RegistroConsorcios::Registrar();
    }

    void dialogosDeclarados()
    {
        QStringList faltan;
        for (const QString &c : DialogosDeclarados())
            if (!RegistroVentanas::DialogoRegistrado(c) && !SinConstruir.contains(c)) faltan << c;
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(u", ")));
    }

    // A declared id registered under other start or answer types would open
    // nothing: the typed look-up must find each registered one.
    void tiposDeLosRegistrados()
    {
        const auto registrado = [](const auto &id) {
            return RegistroVentanas::DialogoRegistrado(id) || !RegistroVentanas::DialogoRegistrado(id.Clase());
        };
        QVERIFY(registrado(DialogosClientes::BuscarInmueble));
        QVERIFY(registrado(DialogosClientes::InmuebleABM));
        QVERIFY(registrado(DialogosClientes::InmueblesToXml));
        QVERIFY(registrado(DialogosClientes::ListaInmueblesPdf));
        QVERIFY(registrado(DialogosClientes::PersonaABM));
        QVERIFY(registrado(DialogosClientes::BuscarPersona));
        QVERIFY(registrado(DialogosClientes::SolicitudABM));
        QVERIFY(registrado(DialogosClientes::BuscarSolicitudes));
        QVERIFY(registrado(DialogosClientes::AtributoDinamicoDeSolicitudABM));
        QVERIFY(registrado(DialogosContratos::AlquilerABM));
        QVERIFY(registrado(DialogosContratos::ReservaDeAlquilerABM));
        QVERIFY(registrado(DialogosContratos::HistorialRenegociaciones));
        QVERIFY(registrado(DialogosContratos::CancelarContrato));
        QVERIFY(registrado(DialogosContratos::ModificarDiaVtoContrato));
        QVERIFY(registrado(DialogosContratos::AlarmasDeAlquiler));
        QVERIFY(registrado(DialogosContratos::TitularidadDeServicios));
        QVERIFY(registrado(DialogosCaja::EntradaSalidaABM));
        QVERIFY(registrado(DialogosCobranzas::GastoDeAlquilerABM));
        QVERIFY(registrado(DialogosClientes::FiltrosInmuebles));
        QVERIFY(registrado(DialogosVentas::ReservaDeVentaABM));
        QVERIFY(registrado(DialogosVentas::VentaABM));
        QVERIFY(registrado(DialogosVentas::SeguimientoDePagosVenta));
        QVERIFY(registrado(DialogosCobranzas::PagoAlquilerABM));
        QVERIFY(registrado(DialogosPropietarios::PagoAPropietarioABM));
        QVERIFY(registrado(DialogosPropietarios::AlarmasDeLiquidacion));
        QVERIFY(registrado(DialogosPropietarios::DetalleDuedaPropietario));
        QVERIFY(AportesCobranzas::Registrados().deudasPropietarios);
        QVERIFY(AportesCobranzas::Registrados().liquidacionPrevia);
        QVERIFY(registrado(DialogosPropietarios::ActualizarComision));
        QVERIFY(registrado(DialogosPropietarios::ConceptosProgramadosParaPropietario));
        QVERIFY(registrado(DialogosPosteriores::PagosAlquiler));
        QVERIFY(registrado(DialogosContratos::RescisionesABM));
        QVERIFY(registrado(DialogosContratos::FiltrosAlquileres));
    }

    void destinosDelMenuPrincipal()
    {
        QStringList destinos;
        for (const MenuPrincipal::TDestino &d : MenuPrincipal::Destinos()) destinos << d.destino;
        for (const MenuPrincipal::TCifraPanel &c : MenuPrincipal::Cifras())
            if (const QString d = MenuPrincipal::DestinoDe(c.accion); !d.isEmpty()) destinos << d;
        QStringList faltan;
        for (const QString &d : std::as_const(destinos))
            if (!RegistroVentanas::Registrada(d) && !SinConstruir.contains(d)) faltan << d;
        faltan.removeDuplicates();
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(u", ")));
    }

    // The list names only what is still missing: a window built since is
    // taken off it.
    void sinConstruirNoRegistradas()
    {
        for (const QString &c : SinConstruir)
            QVERIFY2(!RegistroVentanas::Registrada(c) && !RegistroVentanas::DialogoRegistrado(c), qPrintable(c));
    }
};

HALVORIN_PRUEBA(TstRegistroDialogos)
#include "tst_registro_dialogos.moc"
