// The main window's visibility rules as a table: the group's menu rights x
// the company settings x the read-only mode, over the side bar, the start
// screen and the menu. No window, no database.
#include "Prueba.h"
#include "session/MenuPrincipal.h"
#include <QSet>
#include <QTest>

namespace {
// Settings a row changes from the defaults of a new company.
void Ajustar(TEntradaVisibilidad &e, const QString &ajuste)
{
    TParametros &p = e.parametros;
    // Each key spells the field and the value it sets, so a table row reads as the change it
    // makes. The lambdas hold references to e and p, which is sound because they run before this
    // function returns.
    const QHash<QString, std::function<void()>> cambios = {
        {QString(), [] {}},
        {QStringLiteral("verCajaVentas=0"), [&] { p.verCajaVentas = false; }},
        {QStringLiteral("verCajaAlquileres=0"), [&] { p.verCajaAlquileres = false; }},
        {QStringLiteral("verCajaGeneral=0"), [&] { p.verCajaGeneral = false; }},
        {QStringLiteral("verADCuentas=0"), [&] { p.verADCuentas = false; }},
        {QStringLiteral("verADUtiles=0"), [&] { p.verADUtiles = false; }},
        {QStringLiteral("verADAgenda=1"), [&] { p.verADAgenda = true; }},
        {QStringLiteral("verADAlquileres=0"), [&] { p.verADAlquileres = false; }},
        {QStringLiteral("verADVentas=0"), [&] { p.verADVentas = false; }},
        {QStringLiteral("verADInternet=0"), [&] { p.verADInternet = false; }},
        {QStringLiteral("verAtributosDinamicos=1"), [&] { p.verAtributosDinamicos = true; }},
        {QStringLiteral("modoOffline=0"), [&] { p.modoOffline = false; }},
        {QStringLiteral("modoOffline=1"), [&] { p.modoOffline = true; }},
        {QStringLiteral("ocultarDashborad=1"), [&] { e.opciones.ocultarDashborad = true; }},
    };
    // A misspelt key fails the row and prints the key. Without this check, value() would return an
    // empty function for it, and calling that throws.
    QVERIFY2(cambios.contains(ajuste), qPrintable(ajuste));
    cambios.value(ajuste)();
}

TEntradaVisibilidad Entrada(const QStringList &denegados, bool lectura, const QSet<QString> &noDisponibles = {})
{
    TEntradaVisibilidad e;
    // Rights are given by exception: whatever is not listed is allowed, so a row names only what
    // the group lacks. The lambdas take their sets by value because they are returned inside e and
    // outlive this call.
    const QSet<QString> sin(denegados.cbegin(), denegados.cend());
    e.acceso = [sin](const QString &item) { return !sin.contains(item); };
    e.modoLectura = lectura;
    // This set holds action names, whereas the rights above are asked by menu item name. By
    // default every action is available.
    e.disponible = [noDisponibles](const QString &accion) { return !noDisponibles.contains(accion); };
    return e;
}
}

class TstVisibilidad : public QObject {
    Q_OBJECT

private slots:
    void reglas_data()
    {
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QStringList>("sinDerecho");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<bool>("lectura");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("habilitado");
        // An empty list of denied items, which means that the group has all rights.
        const QStringList todo;
        // The arguments after the row name are the element, the denied items, the setting and the
        // read-only mode, followed by the two expected answers. Visible and enabled are checked
        // separately: a missing right often hides an element while Habilitado still answers true,
        // so false, true is not a contradiction.
        auto fila = [](const char *nombre, const char *elemento, QStringList sin, const char *ajuste, bool lectura, bool visible,
                       bool habilitado) {
            QTest::newRow(nombre) << QString::fromUtf8(elemento) << sin << QString::fromUtf8(ajuste) << lectura << visible << habilitado;
        };
        // Rights x settings on the same element: both must allow it.
        fila("caja ventas: todo permitido", "OBCajaVentas", todo, "", false, true, true);
        fila("caja ventas: sin derecho, ajuste encendido", "OBCajaVentas", {"CajaVentas1"}, "", false, false, true);
        fila("caja ventas: derecho, ajuste apagado", "OBCajaVentas", todo, "verCajaVentas=0", false, false, true);
        // The setting also hides the menu item, not just the side bar button that opens the same
        // place.
        fila("item caja ventas: ajuste apagado", "CajaVentas1", todo, "verCajaVentas=0", false, false, true);
        fila("item caja ventas: sin derecho", "CajaVentas1", {"CajaVentas1"}, "", false, false, true);
        fila("caja alquileres: ajuste apagado", "OBCajaAlquileres", todo, "verCajaAlquileres=0", false, false, true);
        fila("caja general: ajuste apagado", "CajaGeneral1", todo, "verCajaGeneral=0", false, false, true);
        // Read-only mode alone does not take away the cash places: they can still be consulted.
        fila("caja ventas en lectura", "OBCajaVentas", todo, "", true, true, true);
        // Groups: hidden by rights whatever their setting.
        fila("grupo cuentas sin derecho", "HCuentas", {"Cuentas1"}, "", false, false, true);
        fila("grupo cuentas con ajuste apagado", "HCuentas", todo, "verADCuentas=0", false, false, true);
        fila("grupo alquileres sin derecho", "Header1", {"Alquileres2"}, "", false, false, true);
        fila("grupo alquileres ajuste apagado", "Header1", todo, "verADAlquileres=0", false, false, true);
        fila("grupo ventas ajuste apagado", "HVentas", todo, "verADVentas=0", false, false, true);
        fila("grupo internet sigue a Inmuebles", "HInternet", {"Inmuebles1"}, "", false, false, true);
        // Inmuebles1 itself is allowed here, so looking only at the right of the item the group
        // follows is not enough.
        fila("grupo internet: Datos generales oculto", "HInternet", {"DatosGenerales1"}, "", false, false, true);
        fila("grupo internet ajuste apagado", "HInternet", todo, "verADInternet=0", false, false, true);
        // Both denied items leave the group header in place; only its setting hides it. The
        // buttons inside still follow their own rights, as the OB_Agenda row below shows.
        fila("utiles no depende de derechos", "HUtiles", {"Utiles1", "AgendaDeEventos1"}, "", false, true, true);
        fila("utiles con ajuste apagado", "HUtiles", todo, "verADUtiles=0", false, false, true);
        fila("agenda oculta por defecto", "HAgenda", todo, "", false, false, true);
        // The agenda group starts switched off, so the setting has to be turned on before the row
        // can show that the denied right makes no difference.
        fila("agenda no depende de derechos", "HAgenda", {"AgendaDeEventos1"}, "verADAgenda=1", false, true, true);
        // Buttons follow the menu item of the place they open, and its parents.
        fila("personas sin derecho al item", "OBPersonasABM", {"AltasBajasPersonas1"}, "", false, false, true);
        // The button's own item is allowed here; denying the submenu above it is enough to hide
        // the button.
        fila("personas sin derecho al submenu", "OBPersonasABM", {"Pesonas1"}, "", false, false, true);
        fila("mis pagos sigue a liquidaciones", "OBMispagos", {"LiquidacionesPorPropietarios1"}, "", false, false, true);
        fila("mis pagos sigue en lectura", "OBMispagos", todo, "", true, true, true);
        fila("agenda del grupo utiles", "OB_Agenda", {"AgendaDeEventos1"}, "", false, false, true);
        fila("calculadora del grupo utiles", "OutlookButton4", {"Calculadoradewindows1"}, "", false, false, true);
        fila("solicitudes del grupo agenda", "OutlookButton14", {"ListadoSolicitudes1"}, "", false, false, true);
        fila("nueva venta sin derecho", "OBNuevaVenta", {"NuevaVenta1"}, "", false, false, true);
        // Start-screen panels: rights, and the company hiding the dashboard.
        fila("panel alquileres sin derecho", "PAlquileresRegistrados", {"Alquileres2"}, "", false, false, true);
        // All rights are granted, so the company setting alone hides the panel. As with the cash
        // places, either condition can hide it.
        fila("panel alquileres sin dashboard", "PAlquileresRegistrados", todo, "ocultarDashborad=1", false, false, true);
        fila("panel personas sin derecho", "PPersonasRegistradas", {"Pesonas1"}, "", false, false, true);
        fila("panel inmuebles sin derecho", "PInmueblesRegistrados", {"Inmuebles1"}, "", false, false, true);
        fila("panel ventas sin derecho", "PVentasRegistradas", {"Ventas1"}, "", false, false, true);
        fila("panel alarmas sigue a la agenda", "PAlarmas", {"AgendaDeEventos1"}, "", false, false, true);
        fila("panel alarmas sin dashboard", "PAlarmas", todo, "ocultarDashborad=1", false, false, true);
        fila("panel ventas en lectura", "PVentasRegistradas", todo, "", true, true, true);
        // Read-only mode: the shortcuts for new records go, the lists stay.
        fila("agregar persona en lectura", "LAgregarPersona", todo, "", true, false, true);
        fila("agregar persona", "LAgregarPersona", todo, "", false, true, true);
        fila("agregar persona sin derecho", "LAgregarPersona", {"AltasBajasPersonas1"}, "", false, false, true);
        fila("agregar inmueble en lectura", "LAgregarInmueble", todo, "", true, false, true);
        fila("agregar contrato en lectura", "LAgregarAlquiler", todo, "", true, false, true);
        fila("agregar contrato sin derecho", "LAgregarAlquiler", {"NuevoContrato1"}, "", false, false, true);
        fila("agregar venta en lectura", "LAgregarVenta", todo, "", true, false, true);
        fila("ver alquileres en lectura", "LVerAlquileres", todo, "", true, true, true);
        fila("nueva venta en lectura", "OBNuevaVenta", todo, "", true, false, true);
        fila("nueva solicitud en lectura", "OB_NuevaSolicitud", todo, "", true, false, true);
        fila("asentar pago en lectura", "OBAsentarPago", todo, "", true, false, true);
        fila("asentar pago sin derecho a consorcios", "HConsorcios", {"Consorcios1"}, "", false, false, true);
        fila("cerrar en lectura", "PSalir", todo, "", true, false, true);
        // Menu items behave the other way round from the links and buttons above: they stay in the
        // menu but are disabled. Compare OBNuevaVenta, which expects false, true, with
        // NuevaVenta1, which expects true, false.
        fila("nuevo contrato en lectura", "NuevoContrato1", todo, "", true, true, false);
        fila("liquidaciones en lectura", "Liquidaciones1", todo, "", true, true, false);
        fila("todas las liquidaciones en lectura", "TodasLiquidaciones1", todo, "", true, true, false);
        fila("nueva reserva en lectura", "NuevaReserva1", todo, "", true, true, false);
        fila("nueva venta (menu) en lectura", "NuevaVenta1", todo, "", true, true, false);
        fila("nuevo contrato", "NuevoContrato1", todo, "", false, true, true);
        fila("parametros en lectura", "Parametros1", todo, "", true, true, false);
        // The company name follows the same pattern as the Parametros1 item: it is still shown,
        // but a click does nothing in read-only mode.
        fila("nombre de la empresa en lectura", "lbEmpresa", todo, "", true, true, false);
        fila("cambiar contraseña en lectura", "CambiarMiContrasea1", todo, "", true, true, false);
        fila("backup en lectura", "Backup1", todo, "modoOffline=1", true, true, false);
        fila("backup", "Backup1", todo, "modoOffline=1", false, true, true);
        fila("lista de alquileres en lectura", "ListadoAlquileres1", todo, "", true, true, true);
        // This item stays enabled in read-only mode, unlike NuevaVenta1, although the side bar
        // button OB_NuevaSolicitud is hidden. A blanket rule for every new-record item would break
        // this row.
        fila("nueva solicitud (menu) en lectura", "NuevaSolicitud1", todo, "", true, true, true);
        // The notice works in the opposite direction from the rest: it appears in read-only mode
        // and is hidden otherwise.
        fila("aviso de emergencia en lectura", "P_ModoEmergencia", todo, "", true, true, true);
        fila("sin aviso de emergencia", "P_ModoEmergencia", todo, "", false, false, true);
        // Settings of single menu items.
        fila("backup sin modo offline", "Backup1", todo, "modoOffline=0", false, false, true);
        fila("backup con modo offline", "Backup1", todo, "modoOffline=1", false, true, true);
        fila("atributos dinamicos apagados", "AtributosDinamicos1", todo, "", false, false, true);
        fila("atributos dinamicos encendidos", "AtributosDinamicos1", todo, "verAtributosDinamicos=1", false, true, true);
        // Labels keep showing; their click follows the right of their place.
        fila("empresa con derecho a parametros", "lbEmpresa", todo, "", false, true, true);
        // A missing right disables a label instead of hiding it, since its text is useful without
        // the click.
        fila("empresa sin derecho a parametros", "lbEmpresa", {"Parametros1"}, "", false, true, false);
        fila("pantalla inicial sin derecho", "PAccesoDashboard", {"PanelDeControl1"}, "", false, true, false);
        // Every action is available in this table, so the clock leads to the agenda and depends on
        // that right. entradasSinVentana covers the case where it falls back to the calendar.
        fila("reloj sin derecho a la agenda", "lbHora", {"AgendaDeEventos1"}, "", false, true, false);
        // An unknown name answers false to both questions, so a misspelt element cannot pass as a
        // visible one.
        fila("item desconocido", "NoExiste1", todo, "", false, false, false);
    }

    void reglas()
    {
        QFETCH(QString, elemento);
        QFETCH(QStringList, sinDerecho);
        QFETCH(QString, ajuste);
        QFETCH(bool, lectura);
        QFETCH(bool, visible);
        QFETCH(bool, habilitado);
        TEntradaVisibilidad e = Entrada(sinDerecho, lectura);
        // This comes before Ajustar so that a row can still switch it off, as modoOffline=0 does.
        // The visibility object is built last, from the finished input.
        e.parametros.modoOffline = true; // as the system flags of a new database
        Ajustar(e, ajuste);
        const TVisibilidadMenu v(e);
        QCOMPARE(v.Visible(elemento), visible);
        QCOMPARE(v.Habilitado(elemento), habilitado);
    }

    // An entry with nothing to open keeps its caption, disabled; the clock
    // opens the calendar until the agenda exists.
    void entradasSinVentana()
    {
        const QSet<QString> faltan = {QStringLiteral("AVerPersonas"), QStringLiteral("AAgenda"), QStringLiteral("ACajaAlquileres")};
        const TVisibilidadMenu v(Entrada({}, false, faltan));
        // The five names come from the menu, the side bar and a panel, and each leads to one of
        // the missing actions. An action that is not available must never hide its entry, which is
        // what separates it from a missing right.
        for (const char *n : {"AltasBajasPersonas1", "OBPersonasABM", "LVerPersonas", "CajaAlquileres1", "OB_Agenda"}) {
            QVERIFY2(v.Visible(QLatin1String(n)), n);
            QVERIFY2(!v.Habilitado(QLatin1String(n)), n);
        }
        // The submenu stays enabled although an entry under it has nothing to open, since its
        // other entries must remain within reach.
        QVERIFY(v.Habilitado(QStringLiteral("Pesonas1")));
        QCOMPARE(v.Accion(QStringLiteral("lbHora")), QStringLiteral("ACalendario"));
        QVERIFY(v.Habilitado(QStringLiteral("lbHora")));
        // The right that counts is that of the place the clock opens at the moment. While it falls
        // back to the calendar, denying Calendario1 disables it; once the agenda is available, the
        // same denial has no effect, as the next checks show.
        QVERIFY(!TVisibilidadMenu(Entrada({QStringLiteral("Calendario1")}, false, faltan)).Habilitado(QStringLiteral("lbHora")));
        const TVisibilidadMenu conAgenda(Entrada({QStringLiteral("Calendario1")}, false));
        QCOMPARE(conAgenda.Accion(QStringLiteral("lbHora")), QStringLiteral("AAgenda"));
        QVERIFY(conAgenda.Habilitado(QStringLiteral("lbHora")));
    }

    // Without a rights answer nothing driven by rights is shown.
    void sinDerechosNadaSeMuestra()
    {
        // No access function is set in this input, and that has to count as a denial for every
        // item.
        const TVisibilidadMenu v(TEntradaVisibilidad{});
        QVERIFY(!v.Visible(QStringLiteral("DatosGenerales1")));
        QVERIFY(!v.Visible(QStringLiteral("Header1")));
        // This group depends only on its setting, so it survives without rights, while the
        // OB_Agenda button checked next does not.
        QVERIFY(v.Visible(QStringLiteral("HUtiles")));
        QVERIFY(!v.Visible(QStringLiteral("OB_Agenda")));
    }

    // The tables hang together: every name a rule follows is a menu item,
    // every entry is either the main window's own or opens a known window,
    // and no name is used twice.
    void tablasCoherentes()
    {
        const QStringList elementos = TVisibilidadMenu::Elementos();
        // A set drops repeated names, so the two sizes agree only when every name is unique. A
        // repeated name would make lookups by name ambiguous.
        QCOMPARE(QSet<QString>(elementos.cbegin(), elementos.cend()).size(), elementos.size());
        const QStringList propias = MenuPrincipal::AccionesPropias();
        // An entry with no action passes, as one that only opens a submenu would. Any other action
        // must be handled by the main window or have a destination, so a typing error in a table
        // is caught here and not at the first click.
        auto entradaConocida = [&](const QString &accion) {
            return accion.isEmpty() || propias.contains(accion) || !MenuPrincipal::DestinoDe(accion).isEmpty();
        };
        for (const MenuPrincipal::TItem &i : MenuPrincipal::Items()) {
            QVERIFY2(i.padre.isEmpty() || MenuPrincipal::BuscarItem(i.padre), qPrintable(i.nombre));
            QVERIFY2(entradaConocida(i.accion), qPrintable(i.accion));
        }
        for (const MenuPrincipal::TGrupo &g : MenuPrincipal::Grupos()) {
            QVERIFY(g.sigue.isEmpty() || MenuPrincipal::BuscarItem(g.sigue));
            for (const MenuPrincipal::TBoton &b : g.botones) {
                QVERIFY2(b.sigue.isEmpty() || MenuPrincipal::BuscarItem(b.sigue), qPrintable(b.nombre));
                QVERIFY2(entradaConocida(b.accion), qPrintable(b.accion));
                // Qt raises no error for an icon file that is missing, so the path is checked
                // here.
                QVERIFY2(QFile::exists(MenuPrincipal::IconoBoton(b.icono)), qPrintable(b.nombre));
            }
        }
        for (const MenuPrincipal::TPanel &p : MenuPrincipal::Paneles())
            for (const MenuPrincipal::TEnlacePanel &l : p.enlaces) {
                // Unlike groups and buttons, a panel link may not leave out the item it follows.
                QVERIFY2(MenuPrincipal::BuscarItem(l.sigue), qPrintable(l.nombre));
                QVERIFY2(entradaConocida(l.accion), qPrintable(l.accion));
            }
        // The rights catalogue gets every item but the separators.
        std::function<int(const QList<TItemMenu> &)> contar = [&](const QList<TItemMenu> &nodos) {
            int n = 0;
            for (const TItemMenu &x : nodos) {
                // A separator at any depth drags the total far below the expected count, so the
                // comparison fails clearly instead of possibly being hidden by another item that
                // is missing.
                if (x.caption == QLatin1String("-")) return -1000;
                n += 1 + contar(x.hijos);
            }
            return n;
        };
        int sinSeparadores = 0;
        // The comparison adds 1 for an ordinary item and 0 for a separator: three items with one
        // separator among them give 2.
        for (const MenuPrincipal::TItem &i : MenuPrincipal::Items()) sinSeparadores += i.caption != QLatin1String("-");
        const TItemMenu raiz = MenuPrincipal::Arbol();
        QCOMPARE(raiz.nombre, QStringLiteral("Menu Principal"));
        // Counting starts at the children, so the root is left out on both sides. An item that
        // Arbol() fails to hang under its parent makes the tree's count too small.
        QCOMPARE(contar(raiz.hijos), sinSeparadores);
    }
};

HALVORIN_PRUEBA(TstVisibilidad)
#include "tst_visibilidad.moc"
