/*
 * Describes the main window's menu, side bar, dashboard panels and figures as tables, and decides
 * from them what is visible, what is enabled and which action each element launches. The tables
 * are tied together by name alone: padre names an item's parent, sigue the menu item a shortcut
 * follows, accion the action. TVisibilidadMenu gathers them into one map and answers from the
 * rights, settings, read-only flag and available actions it was built with. A name that matches no
 * menu item counts as not visible, so a renamed item must be changed in each table that refers to
 * it.
 */
#include "session/MenuPrincipal.h"
#include <QHash>
#include <QSet>

using namespace MenuPrincipal;


// The flat list that the tree, the index and the rules are built on. It is made once, on the first
// call, and not changed afterwards, which is what lets BuscarItem hand out pointers into it.
const QList<TItem> &MenuPrincipal::Items()
{
    static const QList<TItem> items = [] {
        QList<TItem> l;
        // A top-level menu has an empty padre, which is where Arbol starts and where the parent
        // checks of the rules end. It has no action either.
        auto menu = [&](const char *nombre, const char *caption) { l.append({QString::fromUtf8(nombre), QString::fromUtf8(caption), {}, {}}); };
        // Shared by the lambdas below through their reference capture: an item goes under whatever
        // name was assigned last. Each block must therefore set it before its first item, or its
        // entries would land in the previous menu.
        QString padre;
        // An item without an action is the head of a submenu, such as Pesonas1; its children are
        // added later under its name.
        auto item = [&](const char *nombre, const char *caption, const char *accion = "") {
            l.append({QString::fromUtf8(nombre), QString::fromUtf8(caption), padre, QString::fromUtf8(accion)});
        };
        // The number runs through the whole list, not per menu, so each separator gets a name of
        // its own: the first menu has N1 to N3 and the next one goes on with N4. Adding one
        // renumbers those after it.
        int separadores = 0;
        // The caption "-" is what marks a separator; Arbol leaves out entries by that test.
        auto separador = [&] { l.append({QStringLiteral("N%1").arg(++separadores), QStringLiteral("-"), padre, {}}); };

        menu("DatosGenerales1", "Datos generales");
        padre = QStringLiteral("DatosGenerales1");
        // The spelling is a key, not a caption: the panel PPersonasRegistradas follows "Pesonas1"
        // under this same name.
        item("Pesonas1", "Personas");
        item("Inmuebles1", "Inmuebles");
        item("EntidadesRecaudadoras1", "Entidades Recaudadoras", "AEntidadesRecaudadoras");
        separador();
        item("PanelDeControl1", "Ver panel de control", "APanelDeControl");
        item("Parametros1", "Parámetros", "AParametros");
        separador();
        item("CambiarMiContrasea1", "Cambiar contraseña", "ACambiarContrasena");
        item("CerrarSesin1", "Cerrar sesión", "ACerrarSesion");
        separador();
        item("Salir1", "Salir", "ASalir");
        // Position in the list does not make the hierarchy, padre does. The children of a submenu
        // can therefore come after the later entries of the menu that contains it.
        padre = QStringLiteral("Pesonas1");
        item("AltasBajasPersonas1", "Altas, Bajas y Modificaciones de personas", "AVerPersonas");
        item("Profesiones1", "Profesiones", "AProfesiones");
        item("SeguimientosPersonas1", "Listado de seguimientos de personas", "ASeguimientosDePersonas");
        padre = QStringLiteral("Inmuebles1");
        item("AltasBajasInmuebles1", "Altas, bajas y modificaciones de inmuebles", "AVerInmuebles");
        item("ImagenesAPublicar1", "Listado de imágenes a publicar en Web", "APublicarImagenes");
        item("ListaDePrecios1", "Lista de precios de inmuebles", "AListaDePrecios");
        item("iposdeInmuebles1", "Tipos de inmuebles", "ATiposInmuebles");
        item("GastosFijosGenericos1", "Gastos fijos genéricos", "AGastosFijosGenericos");
        // Shown only when the company setting verAtributosDinamicos is on, through AjustesDeItems.
        item("AtributosDinamicos1", "Atributos dinámicos", "AAtributosDinamicosABM");

        menu("Alquileres2", "Alquileres");
        padre = QStringLiteral("Alquileres2");
        item("ListadoAlquileres1", "Listado de todos los alquileres", "AVerAlquileres");
        item("ReservasDeAlquiler1", "Listado de reservas de alquileres", "AReservasDeAlquiler");
        item("BuscarAlquiler1", "Buscar alquiler por inquilino", "ABuscarAlquiler");
        item("NuevoContrato1", "Nuevo contrato de alquiler", "ANuevoContratoDeAlquiler");
        separador();
        // Heads a submenu of three items filled in further down. Read-only mode disables this
        // entry, and its children with it.
        item("Liquidaciones1", "Liquidaciones");
        separador();
        // Leads to the same window as ListadoAlquileres1, TFAlquileres, under an action of its
        // own, so that the start filters can differ.
        item("AlquileresConDeuda1", "Listado de alquileres con deuda de inquilinos", "AVerAlquileresConDueda");
        item("DeudaPorAlquiler1", "Listado de deuda por alquiler", "ADeudaPorAlquiler");
        item("InquilinosPorPropietario1", "Listado de inquilinos por propietario", "AInquilinosPorPropietario");
        item("DepositosADevolver1", "Listado de depósitos a devolver", "ADepositosPorAlquiler");
        item("ConceptosProgramados1", "Listado de conceptos programados", "AInformeConceptosProgramados");
        item("AlarmasAlquilerActivas1", "Listado de alarmas de alquiler activas", "AInformeAlarmasAlquilerActivas");
        item("MejoresPropietarios1", "Listado de los mejores propietarios", "AInformeMejoresPropietarios");
        separador();
        item("MensajesEnRecibos1", "Mensajes masivos en recibos", "AMensajesEnRecibos");
        item("AlarmasGenericas1", "Alarmas genéricas", "AAlarmasABM");
        item("AlquileresTemporales1", "Alquileres temporales", "AAlquileresTemporales");
        padre = QStringLiteral("Liquidaciones1");
        item("TodasLiquidaciones1", "Todas las liquidaciones", "ALiquidacionesPropietarios");
        item("LiquidacionesPorPropietarios1", "Liquidaciones por propietarios", "AAgendaLiquidaciones");
        item("LiquidacionHonorarios1", "Liquidación de honorarios", "ALiquidacionHonorarios");

        menu("Ventas1", "Ventas");
        padre = QStringLiteral("Ventas1");
        item("NuevaReserva1", "Nueva Reserva", "ANuevaReserva");
        item("ListadoReservas1", "Listado de Reservas", "AReservas");
        separador();
        item("NuevaVenta1", "Nueva Venta", "ANuevaVenta");
        item("ListadoVentas1", "Listado de Ventas", "AVentas");

        menu("Solicitudes1", "Solicitudes");
        padre = QStringLiteral("Solicitudes1");
        item("ListadoSolicitudes1", "Listado de solicitudes de inmuebles", "AVerSolicitudes");
        item("NuevaSolicitud1", "Nueva solicitud de inmueble", "ANuevaSolicitud");
        item("AlarmasSeguimientos1", "Ver alarmas activas de seguimientos ", "AVerAlarmasActivasSolicitudes");

        menu("Presupuestos1", "Presupuestos");
        padre = QStringLiteral("Presupuestos1");
        item("ListadoPresupuestos1", "Listado de presupuestos, tasaciones y cobros", "APresupuestosABM");

        menu("Consorcios1", "Consorcios");
        padre = QStringLiteral("Consorcios1");
        item("ConsorciosABM1", "Altas, bajas y modificaciones de consorcios", "AConsorciosABM");
        item("LiquidacionesConsorcios1", "Liquidaciones de consorcios", "ALiquidacionesConsorcio");
        item("DetallePagos1", "Detalle de pagos registrados", "ADetalleDePagos");
        item("DeudasConsorcios1", "Detalle de deudas de consorcios", "ADeudasConsorcios");

        menu("Cuentas1", "Cuentas");
        padre = QStringLiteral("Cuentas1");
        item("GastosFijosInmobiliaria1", "Gastos fijos inmobiliaria", "AGastosFijos");
        separador();
        item("EntradasySalidas1", "Entradas y salidas de caja", "AEntradasSalidas");
        // This entry and the two below each depend on their own company setting, besides the
        // user's rights.
        item("CajaAlquileres1", "Caja Alquileres", "ACajaAlquileres");
        item("CajaVentas1", "Caja Ventas", "ACajaVenta");
        item("CajaGeneral1", "Caja General", "ACajaGeneral");

        menu("Utiles1", "Útiles");
        padre = QStringLiteral("Utiles1");
        // Several shortcuts follow this item: the agenda buttons, a panel and its link, two
        // figures and the clock label. Hiding it for a user affects all of them, though the labels
        // and figures merely stop opening.
        item("AgendaDeEventos1", "Agenda de eventos", "AAgenda");
        item("Calculadoradewindows1", "Calculadora de windows", "ACalculadora");
        // Also serves the clock label, which falls back to this item and its action while the
        // agenda's window is not available.
        item("Calendario1", "Calendario", "ACalendario");
        item("GeneradorDeComprobantes1", "Generador de comprobantes", "AGeneradorDeComprobantes");
        // Runs one of the actions listed in AccionesPropias, although it sits among entries that
        // open windows.
        item("ModelosDeContratos1", "Modelos de contratos", "AAyudaHELP01");
        separador();
        item("AcercadePendravik", "Acerca de Varentis", "AAcercaDe");
        // Needs modoOffline to be shown, and is disabled in read-only mode.
        item("Backup1", "Copia de Seguridad (Backup)", "ABackup");

        menu("Ayuda1", "Ayuda");
        padre = QStringLiteral("Ayuda1");
        item("Bienvenida1", "Bienvenida a Varentis", "ABienvenida");
        item("IrAWeb1", "Ir a Web Varentis", "AAyudaWEB01");
        item("Contacto1", "Contáctese con nosotros", "AConctacto");
        item("EstadoServicios1", "Estado de los servicios", "AEstadosServicios");
        separador();
        item("Caracteristicas1", "Características generales de Varentis", "AAyudaCAR01");
        item("GestionPersonas1", "Gestión de Personas", "AAyudaPER01");
        item("GestionInmuebles1", "Gestión de Inmuebles", "AAyudaINM01");
        item("GestionAlquileres1", "Gestión de Alquileres", "AAyudaALQ01");
        item("LiquidacionesAPropietarios1", "Liquidaciones a propietarios", "AAyudaLIQ01");
        separador();
        item("SoporteTecnico1", "Solicitar soporte técnico", "AAyudaSOP01");
        item("AccesoRemoto1", "Descargar herramienta de acceso remoto", "AAyudaSOP02");
        separador();
        item("ForzarActualizacion1", "Forzar actualización", "AForzarActualizacion");
        item("AbrirCarpeta1", "Abrir carpeta instalación Varentis", "AAbrirCarpetaInstalacion");
        return l;
    }();
    return items;
}

// Finds an item through an index of positions made once. The result points into the static list,
// so it stays valid and must not be deleted; an unknown name gives null. With a repeated name the
// later entry would win, so names must be unique.
const TItem *MenuPrincipal::BuscarItem(const QString &nombre)
{
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        for (int i = 0; i < Items().size(); ++i) h.insert(Items()[i].nombre, i);
        return h;
    }();
    const auto it = indice.constFind(nombre);
    return it == indice.cend() ? nullptr : &Items()[*it];
}

// Builds the nested menu from the flat list, keeping the list's order at each level. The root
// bears the name Accesos::MenuPrincipal, which is not an entry of Items.
TItemMenu MenuPrincipal::Arbol()
{
    // A std::function because the lambda has to call itself. Starting from an empty padre it finds
    // the top-level menus, then the entries of each: Alquileres2 leads to Liquidaciones1, and that
    // to its three items. An entry whose padre names no item is never reached.
    std::function<QList<TItemMenu>(const QString &)> hijos = [&](const QString &padre) {
        QList<TItemMenu> l;
        // Separators are left out here, while Items and Elementos include them.
        for (const TItem &i : Items())
            if (i.padre == padre && i.caption != QLatin1String("-")) l.append({i.nombre, i.caption, hijos(i.nombre)});
        return l;
    };
    return {Accesos::MenuPrincipal, Accesos::MenuPrincipal, hijos(QString())};
}

// The side bar: each group has a name, a caption, the menu item it follows and its buttons. A
// button carries its name, the number IconoBoton turns into an icon, its action, the item it
// follows and a text. An empty sigue, as in HUtiles or OBAsentarPago, means that no menu right is
// asked for.
const QList<TGrupo> &MenuPrincipal::Grupos()
{
    // One action may appear in several buttons, but each needs a different name because the rules
    // keep elements by name: AVerInmuebles is behind both OBInmueblesABM and OBInmueblesABMVentas.
    // The item followed need not have the same action either: AInmueblesDisponibles follows
    // AltasBajasInmuebles1, whose own action is AVerInmuebles.
    static const QList<TGrupo> grupos = {
        {QStringLiteral("Header1"), QStringLiteral("Alquileres"), QStringLiteral("Alquileres2"),
         {{QStringLiteral("OBPersonasABM"), 4, QStringLiteral("AVerPersonas"), QStringLiteral("AltasBajasPersonas1"), QStringLiteral("Personas")},
          {QStringLiteral("OBInmueblesABM"), 5, QStringLiteral("AVerInmuebles"), QStringLiteral("AltasBajasInmuebles1"), QStringLiteral("Inmuebles")},
          {QStringLiteral("OBAlquileres"), 7, QStringLiteral("AVerAlquileres"), QStringLiteral("ListadoAlquileres1"), QStringLiteral("Alquileres")},
          {QStringLiteral("OBMispagos"), 16, QStringLiteral("AAgendaLiquidaciones"), QStringLiteral("LiquidacionesPorPropietarios1"), QStringLiteral("Liquidaciones por propietarios")},
          {QStringLiteral("OBBuscarAlquiler"), 6, QStringLiteral("ABuscarAlquiler"), QStringLiteral("BuscarAlquiler1"), QStringLiteral("Buscar alquiler por inquilino")}}},
        {QStringLiteral("HCuentas"), QStringLiteral("Cuentas"), QStringLiteral("Cuentas1"),
         {{QStringLiteral("OBEntradasSalidas"), 9, QStringLiteral("AEntradasSalidas"), QStringLiteral("EntradasySalidas1"), QStringLiteral("Entradas y salidas de caja")},
          {QStringLiteral("OBCajaAlquileres"), 8, QStringLiteral("ACajaAlquileres"), QStringLiteral("CajaAlquileres1"), QStringLiteral("Caja Alquileres")},
          {QStringLiteral("OBCajaGeneral"), 28, QStringLiteral("ACajaGeneral"), QStringLiteral("CajaGeneral1"), QStringLiteral("Caja General")},
          {QStringLiteral("OBCajaVentas"), 14, QStringLiteral("ACajaVenta"), QStringLiteral("CajaVentas1"), QStringLiteral("Caja Ventas")},
          {QStringLiteral("OutlookButton10"), 27, QStringLiteral("AGastosFijos"), QStringLiteral("GastosFijosInmobiliaria1"), QStringLiteral("Gastos fijos inmobiliaria")},
          {QStringLiteral("OutlookButton11"), 29, QStringLiteral("AEntidadesRecaudadoras"), QStringLiteral("EntidadesRecaudadoras1"), QStringLiteral("Entidades Recaudadoras")}}},
        {QStringLiteral("HVentas"), QStringLiteral("Ventas"), QStringLiteral("Ventas1"),
         {{QStringLiteral("OBReservas"), 10, QStringLiteral("AReservas"), QStringLiteral("ListadoReservas1"), QStringLiteral("Listado de Reservas")},
          {QStringLiteral("OBNuevaVenta"), 13, QStringLiteral("ANuevaVenta"), QStringLiteral("NuevaVenta1"), QStringLiteral("Nueva Venta")},
          {QStringLiteral("OBVentas"), 11, QStringLiteral("AVentas"), QStringLiteral("ListadoVentas1"), QStringLiteral("Listado de Ventas")},
          {QStringLiteral("OBInmueblesABMVentas"), 5, QStringLiteral("AVerInmuebles"), QStringLiteral("AltasBajasInmuebles1"), QStringLiteral("Inmuebles")}}},
        {QStringLiteral("HSolicitudes"), QStringLiteral("Solicitudes"), QStringLiteral("Solicitudes1"),
         {{QStringLiteral("OutlookButton3"), 5, QStringLiteral("AInmueblesDisponibles"), QStringLiteral("AltasBajasInmuebles1"), QStringLiteral("Inmuebles disponibles")},
          {QStringLiteral("OBSolicitudesABM"), 17, QStringLiteral("AVerSolicitudes"), QStringLiteral("ListadoSolicitudes1"), QStringLiteral("Listado de solicitudes de inmuebles")},
          {QStringLiteral("OB_NuevaSolicitud"), 31, QStringLiteral("ANuevaSolicitud"), QStringLiteral("NuevaSolicitud1"), QStringLiteral("Registre un nuevo pedido de inmueble")}}},
        {QStringLiteral("HUtiles"), QStringLiteral("Utiles"), {},
         {{QStringLiteral("OB_Agenda"), 18, QStringLiteral("AAgenda"), QStringLiteral("AgendaDeEventos1"), QStringLiteral("Agenda de eventos")},
          {QStringLiteral("OutlookButton4"), 19, QStringLiteral("ACalculadora"), QStringLiteral("Calculadoradewindows1"), QStringLiteral("Calculadora")},
          {QStringLiteral("OutlookButton5"), 20, QStringLiteral("AConctacto"), QStringLiteral("Contacto1"), QStringLiteral("Contáctese con nosotros")},
          {QStringLiteral("OBGeneradorDeComprobantes"), 30, QStringLiteral("AGeneradorDeComprobantes"), QStringLiteral("GeneradorDeComprobantes1"), QStringLiteral("Generador de comprobantes")}}},
        {QStringLiteral("HConsorcios"), QStringLiteral("Consorcios"), QStringLiteral("Consorcios1"),
         {{QStringLiteral("OBConsorcios"), 21, QStringLiteral("AConsorciosABM"), QStringLiteral("ConsorciosABM1"), QStringLiteral("Consorcios")},
          {QStringLiteral("OutlookButton7"), 16, QStringLiteral("ALiquidacionesConsorcio"), QStringLiteral("LiquidacionesConsorcios1"), QStringLiteral("Liquidaciones de consorcios")},
          {QStringLiteral("OBAsentarPago"), 22, QStringLiteral("AAsentarPago"), {}, QStringLiteral("Asentar pago de unidad funcional")}}},
        {QStringLiteral("HInternet"), QStringLiteral("Internet"), QStringLiteral("Inmuebles1"),
         {{QStringLiteral("OBInmueblesPublicados"), 23, QStringLiteral("AInmueblesPublicados"), QStringLiteral("AltasBajasInmuebles1"), QStringLiteral("Inmuebles publicados en la web")},
          {QStringLiteral("OutlookButton6"), 24, QStringLiteral("APublicarImagenes"), QStringLiteral("ImagenesAPublicar1"), QStringLiteral("Listado de imágenes a publicar en Web")},
          {QStringLiteral("OutlookButton8"), 25, QStringLiteral("APortalWeb"), {}, QStringLiteral("Portal de inmuebles")},
          {QStringLiteral("OutlookButton9"), 26, QStringLiteral("AWebEmpresa"), {}, QStringLiteral("Mi sitio web")}}},
        {QStringLiteral("HAgenda"), QStringLiteral("Agenda"), {},
         {{QStringLiteral("OutlookButton13"), 18, QStringLiteral("AAgenda"), QStringLiteral("AgendaDeEventos1"), QStringLiteral("Agenda de eventos")},
          {QStringLiteral("OutlookButton14"), 32, QStringLiteral("AVerSolicitudes"), QStringLiteral("ListadoSolicitudes1"), QStringLiteral("Solicitudes de inmuebles")}}},
    };
    return grupos;
}

// Turns a button's number into the path of an icon in the program's resources. Buttons may share a
// number, as the two with 16 do.
QString MenuPrincipal::IconoBoton(int indice)
{
    static const QHash<int, const char *> archivos = {
        {4, "system-users"}, {5, "go-home"}, {6, "system-search"}, {7, "x-office-document"},
        {8, "x-office-spreadsheet"}, {9, "mail-send-receive"}, {10, "appointment-new"}, {11, "emblem-documents"},
        {13, "document-new"}, {14, "x-office-spreadsheet-template"}, {16, "document-send"}, {17, "folder-saved-search"},
        {18, "x-office-calendar"}, {19, "accessories-calculator"}, {20, "mail-message-new"}, {21, "network-workgroup"},
        {22, "document-save"}, {23, "emblem-web"}, {24, "folder-pictures"}, {25, "web-browser"},
        {26, "applications-internet"}, {27, "text-x-generic-template"}, {28, "x-office-presentation"},
        {29, "x-office-address-book"}, {30, "document-print"}, {31, "list-add"}, {32, "edit-find"}};
    // A number not in the table gets a visible substitute instead of an empty path: 12 gives
    // ":/iconos/image-missing.png".
    const char *archivo = archivos.value(indice, "image-missing");
    return QStringLiteral(":/iconos/") + QLatin1String(archivo) + QStringLiteral(".png");
}

// The dashboard's panels, each with the menu item it follows and its links. A link gives its name,
// text, action and the item it follows. The final true, found on the four links that add a record,
// becomes ocultaEnLectura in Buscar and hides them in read-only mode.
const QList<TPanel> &MenuPrincipal::Paneles()
{
    // A link may follow an item outside its panel's menu: LVerConsorcios follows ConsorciosABM1
    // inside a panel that follows Ventas1. The rules answer for each name separately, so a visible
    // link can still sit in a hidden panel.
    static const QList<TPanel> paneles = {
        {QStringLiteral("PPersonasRegistradas"), QStringLiteral("PERSONAS REGISTRADAS"), QStringLiteral("Pesonas1"),
         {{QStringLiteral("LVerPersonas"), QStringLiteral(" ver detalles "), QStringLiteral("AVerPersonas"), QStringLiteral("AltasBajasPersonas1")},
          {QStringLiteral("LAgregarPersona"), QStringLiteral(" agregar "), QStringLiteral("ANuevaPersona"), QStringLiteral("AltasBajasPersonas1"), true},
          {QStringLiteral("LAyudaPersonas"), QStringLiteral("¿Cómo comenzar?"), QStringLiteral("AAyudaPER01"), QStringLiteral("GestionPersonas1")}}},
        {QStringLiteral("PInmueblesRegistrados"), QStringLiteral("INMUEBLES REGISTRADOS"), QStringLiteral("Inmuebles1"),
         {{QStringLiteral("LVerInmuebles"), QStringLiteral(" ver detalles "), QStringLiteral("AVerInmuebles"), QStringLiteral("AltasBajasInmuebles1")},
          {QStringLiteral("LAgregarInmueble"), QStringLiteral(" agregar "), QStringLiteral("ANuevoInmueble"), QStringLiteral("AltasBajasInmuebles1"), true},
          {QStringLiteral("LAyudaInmuebles"), QStringLiteral("¿Cómo comenzar?"), QStringLiteral("AAyudaINM01"), QStringLiteral("GestionInmuebles1")}}},
        {QStringLiteral("PAlquileresRegistrados"), QStringLiteral("ALQUILERES REGISTRADOS"), QStringLiteral("Alquileres2"),
         {{QStringLiteral("LVerAlquileres"), QStringLiteral(" ver detalles "), QStringLiteral("AVerAlquileres"), QStringLiteral("ListadoAlquileres1")},
          {QStringLiteral("LAgregarAlquiler"), QStringLiteral(" agregar "), QStringLiteral("ANuevoContratoDeAlquiler"), QStringLiteral("NuevoContrato1"), true},
          {QStringLiteral("LBuscarAlquiler"), QStringLiteral(" buscar "), QStringLiteral("ABuscarAlquiler"), QStringLiteral("BuscarAlquiler1")},
          {QStringLiteral("LAyudaAlquileres"), QStringLiteral("¿Cómo comenzar?"), QStringLiteral("AAyudaALQ01"), QStringLiteral("GestionAlquileres1")}}},
        {QStringLiteral("PVentasRegistradas"), QStringLiteral("VENTAS Y CONSORCIOS"), QStringLiteral("Ventas1"),
         {{QStringLiteral("LVerVentas"), QStringLiteral(" ver detalles "), QStringLiteral("AVentas"), QStringLiteral("ListadoVentas1")},
          {QStringLiteral("LAgregarVenta"), QStringLiteral(" agregar "), QStringLiteral("ANuevaVenta"), QStringLiteral("NuevaVenta1"), true},
          {QStringLiteral("LVerConsorcios"), QStringLiteral(" ver detalles "), QStringLiteral("AConsorciosABM"), QStringLiteral("ConsorciosABM1")}}},
        {QStringLiteral("PAlarmas"), QStringLiteral("ALARMAS Y AVISOS"), QStringLiteral("AgendaDeEventos1"),
         {{QStringLiteral("LIngresarAgenda"), QStringLiteral(" ingresar a mi agenda de actividades "), QStringLiteral("AAgenda"), QStringLiteral("AgendaDeEventos1")},
          {QStringLiteral("LNecesitaAyuda"), QStringLiteral("¿Necesita ayuda con Varentis?"), QStringLiteral("AConctacto"), QStringLiteral("Contacto1")}}},
    };
    return paneles;
}

// The clickable figures, with the action each opens and the menu item whose rules it follows.
// There are thirteen, as in TCifrasDashboard, but in another order, so they must be matched by
// name and not by position. LMorosos and LDeudasAlquileres open the same list, since both numbers
// come from the same contracts.
const QList<TCifraPanel> &MenuPrincipal::Cifras()
{
    // A figure without a menu entry of its own borrows a related one: LContratosAVencer follows
    // ListadoAlquileres1 and LEventosAnteriores follows AgendaDeEventos1.
    static const QList<TCifraPanel> cifras = {
        {QStringLiteral("LPersonas"), QStringLiteral("AVerPersonas"), QStringLiteral("AltasBajasPersonas1")},
        {QStringLiteral("LMorosos"), QStringLiteral("AVerAlquileresConDueda"), QStringLiteral("AlquileresConDeuda1")},
        {QStringLiteral("LCantSolicitudes"), QStringLiteral("AVerSolicitudes"), QStringLiteral("ListadoSolicitudes1")},
        {QStringLiteral("LInmuebles"), QStringLiteral("AVerInmuebles"), QStringLiteral("AltasBajasInmuebles1")},
        {QStringLiteral("LInmueblesDisponibles"), QStringLiteral("AInmueblesDisponibles"), QStringLiteral("AltasBajasInmuebles1")},
        {QStringLiteral("LSincronizarImagenes"), QStringLiteral("APublicarImagenes"), QStringLiteral("ImagenesAPublicar1")},
        {QStringLiteral("LAlquileres"), QStringLiteral("AVerAlquileres"), QStringLiteral("ListadoAlquileres1")},
        {QStringLiteral("LDeudasAlquileres"), QStringLiteral("AVerAlquileresConDueda"), QStringLiteral("AlquileresConDeuda1")},
        {QStringLiteral("LContratosAVencer"), QStringLiteral("AContratosAVencer"), QStringLiteral("ListadoAlquileres1")},
        {QStringLiteral("Lventas"), QStringLiteral("AVentas"), QStringLiteral("ListadoVentas1")},
        {QStringLiteral("LConsorcios"), QStringLiteral("AConsorciosABM"), QStringLiteral("ConsorciosABM1")},
        {QStringLiteral("LEventosAnteriores"), QStringLiteral("AEventosVencidos"), QStringLiteral("AgendaDeEventos1")},
        {QStringLiteral("LEventosDelDia"), QStringLiteral("AAgenda"), QStringLiteral("AgendaDeEventos1")},
    };
    return cifras;
}

// Maps an action to the window it opens and a note on how that window is opened. Several actions
// may lead to one window: the full contract list, the contracts in debt and those about to end all
// lead to TFAlquileres and differ in the filters set beforehand.
const QList<TDestino> &MenuPrincipal::Destinos()
{
    // These texts are made on each call but used only on the first, when the static list is built.
    const QString mdi = QStringLiteral("MDI: TFModuleMain::AbrirVentana, nothing passed");
    const QString modalA0 = QStringLiteral("modal: Inicializar('A', 0); true when saved");
    const QString modal = QStringLiteral("modal, no opener");
    // The last four actions, from ANuevoPagoAPropietario to AEventosPorVencer, appear in none of
    // the menu, side bar, panel or figure tables.
    static const QList<TDestino> destinos = {
        {QStringLiteral("AVerPersonas"), QStringLiteral("TFListadoPersonasABM"), mdi},
        {QStringLiteral("AProfesiones"), QStringLiteral("TFProfesionesABM"), mdi},
        {QStringLiteral("ASeguimientosDePersonas"), QStringLiteral("TFInformeSeguimientosPersonas"), mdi},
        {QStringLiteral("ANuevaPersona"), QStringLiteral("TFPersonaABM"), QStringLiteral("modal: Inicializar('A', -1, \"Persona\"); true when saved")},
        {QStringLiteral("AVerInmuebles"), QStringLiteral("TFInmueblesABM"), mdi + QStringLiteral(" (the start filters are set before)")},
        {QStringLiteral("AInmueblesDisponibles"), QStringLiteral("TFInmueblesABM"), mdi + QStringLiteral(" (the start filters are set before)")},
        {QStringLiteral("AInmueblesPublicados"), QStringLiteral("TFInmueblesABM"), mdi + QStringLiteral(" (the start filters are set before)")},
        {QStringLiteral("ANuevoInmueble"), QStringLiteral("TFInmuebleABM"), QStringLiteral("modal: Inicializar('A', no property); true when saved")},
        {QStringLiteral("APublicarImagenes"), QStringLiteral("TFImagenesAPublicar"), mdi},
        {QStringLiteral("AListaDePrecios"), QStringLiteral("TFListaDePreciosInmuebles"), mdi},
        {QStringLiteral("ATiposInmuebles"), QStringLiteral("TFTiposInmueblesABM"), mdi},
        {QStringLiteral("AGastosFijosGenericos"), QStringLiteral("TFGastosFijosGenericosABM"), mdi},
        {QStringLiteral("AAtributosDinamicosABM"), QStringLiteral("TFAtributosDinamicosABM"), mdi},
        {QStringLiteral("AEntidadesRecaudadoras"), QStringLiteral("TFEntidadesRecaudadorasABM"), mdi},
        {QStringLiteral("AVerAlquileres"), QStringLiteral("TFAlquileres"), mdi + QStringLiteral(" (the start filters are set before)")},
        {QStringLiteral("AVerAlquileresConDueda"), QStringLiteral("TFAlquileres"), mdi + QStringLiteral(" (the start filters are set before)")},
        {QStringLiteral("AContratosAVencer"), QStringLiteral("TFAlquileres"), mdi + QStringLiteral(" (the start filters are set before)")},
        {QStringLiteral("AReservasDeAlquiler"), QStringLiteral("TFReservasDeAlquiler"), mdi},
        {QStringLiteral("ABuscarAlquiler"), QStringLiteral("TFBuscarAlquilerDeInquilino"), modal},
        {QStringLiteral("ANuevoContratoDeAlquiler"), QStringLiteral("TFAlquilerABM"), modalA0},
        {QStringLiteral("ALiquidacionesPropietarios"), QStringLiteral("TFLiquidacionesPropietarios"), mdi},
        {QStringLiteral("AAgendaLiquidaciones"), QStringLiteral("TFAgendaLiquidaciones"), mdi},
        {QStringLiteral("ALiquidacionHonorarios"), QStringLiteral("TFFacturacionPropietarios"), mdi},
        {QStringLiteral("ADeudaPorAlquiler"), QStringLiteral("TFDeudaPorAlquiler"), mdi},
        {QStringLiteral("AInquilinosPorPropietario"), QStringLiteral("TFInquilinosPorPropietario"), mdi},
        {QStringLiteral("ADepositosPorAlquiler"), QStringLiteral("TFDepositosDeAlquiler"), mdi},
        {QStringLiteral("AInformeConceptosProgramados"), QStringLiteral("TFInformeConceptosProgramados"), mdi},
        {QStringLiteral("AInformeAlarmasAlquilerActivas"), QStringLiteral("TFInformeAlarmasAlquiler"), mdi},
        {QStringLiteral("AInformeMejoresPropietarios"), QStringLiteral("TFInformeMejoresPropietarios"), mdi},
        {QStringLiteral("AMensajesEnRecibos"), QStringLiteral("TFMensajesDeRecibos"), mdi},
        {QStringLiteral("AAlarmasABM"), QStringLiteral("TFAlarmasABM"), mdi},
        {QStringLiteral("AAlquileresTemporales"), QStringLiteral("TFAlquileresTemporales"), mdi},
        {QStringLiteral("ANuevaReserva"), QStringLiteral("TFReservaDeVentaABM"), modalA0},
        {QStringLiteral("AReservas"), QStringLiteral("TFReservasDeVenta"), mdi},
        {QStringLiteral("ANuevaVenta"), QStringLiteral("TFVentaABM"), modalA0},
        {QStringLiteral("AVentas"), QStringLiteral("TFVentas"), mdi},
        {QStringLiteral("AVerSolicitudes"), QStringLiteral("TFSolicitudesABM"), mdi},
        {QStringLiteral("ANuevaSolicitud"), QStringLiteral("TFSolicitudABM"), modalA0},
        {QStringLiteral("AVerAlarmasActivasSolicitudes"), QStringLiteral("TFAlarmasActivasSeguimientos"),
         QStringLiteral("modal: Inicializar, shown even when it holds no reminder")},
        {QStringLiteral("APresupuestosABM"), QStringLiteral("TFPresupuestosABM"), mdi},
        {QStringLiteral("AConsorciosABM"), QStringLiteral("TFConsorciosABM"), mdi},
        {QStringLiteral("ALiquidacionesConsorcio"), QStringLiteral("TFLiquidacionesConsorcios"), mdi},
        {QStringLiteral("ADetalleDePagos"), QStringLiteral("TFDetallePagosConsorcios"), mdi},
        {QStringLiteral("ADeudasConsorcios"), QStringLiteral("TFDeudasDeConsorcios"), mdi},
        {QStringLiteral("AAsentarPago"), QStringLiteral("TFBuscarUnidadesFuncionales"), modal},
        {QStringLiteral("AGastosFijos"), QStringLiteral("TFGastosFijosEmpresa"), mdi},
        {QStringLiteral("AEntradasSalidas"), QStringLiteral("TFEntradaSalida"), mdi},
        {QStringLiteral("ACajaVenta"), QStringLiteral("TFCajaVentas"), mdi},
        {QStringLiteral("ACajaGeneral"), QStringLiteral("TFCajaGeneral"), mdi},
        {QStringLiteral("AAgenda"), QStringLiteral("TFAgendaComercial"), mdi},
        {QStringLiteral("AEventosVencidos"), QStringLiteral("TFAgendaComercial"), mdi},
        {QStringLiteral("ANuevoPagoAPropietario"), QStringLiteral("TFPagoAPropietarioABM"), QStringLiteral("modal: Inicializar('A', 0)")},
        {QStringLiteral("ACtaCteDeInquilino"), QStringLiteral("TFBuscarCtaCteInquilino"), modal},
        {QStringLiteral("AAgendaMes"), QStringLiteral("TFAgenda"), mdi + QStringLiteral(" (ModoInicialAgenda is set before)")},
        {QStringLiteral("AEventosPorVencer"), QStringLiteral("TFAgenda"), mdi + QStringLiteral(" (ModoInicialAgenda is set before)")},
    };
    return destinos;
}

// Returns the first match, or an empty string for an action that opens no window of the table,
// such as those of AccionesPropias.
QString MenuPrincipal::DestinoDe(const QString &accion)
{
    for (const TDestino &d : Destinos())
        if (d.accion == accion) return d.destino;
    return {};
}

// The actions that have no entry in Destinos. Each action used in Items is either here or there,
// not in both, so a new menu action has to be added to one of the two.
QStringList MenuPrincipal::AccionesPropias()
{
    return {QStringLiteral("APanelDeControl"), QStringLiteral("AParametros"), QStringLiteral("ACambiarContrasena"),
            QStringLiteral("ACerrarSesion"), QStringLiteral("ASalir"), QStringLiteral("ACalculadora"),
            QStringLiteral("ACalendario"), QStringLiteral("AAcercaDe"), QStringLiteral("ABackup"),
            QStringLiteral("AConctacto"), QStringLiteral("AEstadosServicios"), QStringLiteral("APortalWeb"),
            QStringLiteral("AWebEmpresa"), QStringLiteral("AAvisoMantenimiento"), QStringLiteral("ACerrarVarentis"),
            QStringLiteral("AActualizarMenu"), QStringLiteral("AAyudaPER01"), QStringLiteral("AAyudaCAR01"),
            QStringLiteral("AAyudaWEB01"), QStringLiteral("AAyudaALQ01"), QStringLiteral("AAyudaINM01"),
            QStringLiteral("AAyudaSOP01"), QStringLiteral("AAyudaSOP02"), QStringLiteral("AAyudaLIQ01"),
            QStringLiteral("AAyudaHELP01"), QStringLiteral("ACajaAlquileres"), QStringLiteral("AGeneradorDeComprobantes"),
            QStringLiteral("ABienvenida"), QStringLiteral("AForzarActualizacion"), QStringLiteral("AAbrirCarpetaInstalacion")};
}

// ---------------------------------------------------------------------------
// The rules.

namespace {
// The kind picks the branch in Visible and Habilitado. Item goes to the menu's own rules, Etiqueta
// and Cifra are shown whatever the rights, Banner depends on read-only mode, and the other four
// share the general path.
enum class TTipo { Item, Grupo, Boton, Panel, Enlace, Etiqueta, Cifra, Banner };
using TAjuste = std::function<bool(const TEntradaVisibilidad &)>;

// Company settings that a menu item needs.
const QHash<QString, TAjuste> &AjustesDeItems()
{
    // The tests receive the input as an argument instead of capturing it, so one static table
    // serves all instances. An item not listed gets an empty function from value(), which the
    // caller takes as no condition.
    static const QHash<QString, TAjuste> h = {
        {QStringLiteral("CajaAlquileres1"), [](const TEntradaVisibilidad &e) { return e.parametros.verCajaAlquileres; }},
        {QStringLiteral("CajaVentas1"), [](const TEntradaVisibilidad &e) { return e.parametros.verCajaVentas; }},
        {QStringLiteral("CajaGeneral1"), [](const TEntradaVisibilidad &e) { return e.parametros.verCajaGeneral; }},
        {QStringLiteral("Backup1"), [](const TEntradaVisibilidad &e) { return e.parametros.modoOffline; }},
        {QStringLiteral("AtributosDinamicos1"), [](const TEntradaVisibilidad &e) { return e.parametros.verAtributosDinamicos; }},
    };
    return h;
}

// The setting that shows each side-bar group.
const QHash<QString, TAjuste> &AjustesDeGrupos()
{
    // Each group of Grupos has an entry here, which Buscar copies into the group's element. By the
    // defaults of the settings verADAgenda is the only one off, so HAgenda starts hidden; the
    // agenda is still reachable through a button of HUtiles.
    static const QHash<QString, TAjuste> h = {
        {QStringLiteral("Header1"), [](const TEntradaVisibilidad &e) { return e.parametros.verADAlquileres; }},
        {QStringLiteral("HVentas"), [](const TEntradaVisibilidad &e) { return e.parametros.verADVentas; }},
        {QStringLiteral("HSolicitudes"), [](const TEntradaVisibilidad &e) { return e.parametros.verADSolicitudes; }},
        {QStringLiteral("HConsorcios"), [](const TEntradaVisibilidad &e) { return e.parametros.verADConsorcios; }},
        {QStringLiteral("HAgenda"), [](const TEntradaVisibilidad &e) { return e.parametros.verADAgenda; }},
        {QStringLiteral("HInternet"), [](const TEntradaVisibilidad &e) { return e.parametros.verADInternet; }},
        {QStringLiteral("HUtiles"), [](const TEntradaVisibilidad &e) { return e.parametros.verADUtiles; }},
        {QStringLiteral("HCuentas"), [](const TEntradaVisibilidad &e) { return e.parametros.verADCuentas; }},
    };
    return h;
}

// Menu items disabled in read-only mode (a submenu takes its items along).
const QSet<QString> &ItemsDeshabilitadosEnLectura()
{
    // New records, and every entry that writes on the frame's own data: the
    // settings, the user's password and the backup (which records its date).
    static const QSet<QString> s = {QStringLiteral("NuevoContrato1"), QStringLiteral("Liquidaciones1"), QStringLiteral("NuevaReserva1"), QStringLiteral("NuevaVenta1"),
                                    QStringLiteral("Parametros1"), QStringLiteral("CambiarMiContrasea1"), QStringLiteral("Backup1")};
    // These items stay visible and are only disabled, unlike the side-bar buttons of the next set.
    // Naming Liquidaciones1 is enough for its three children, because ItemHabilitado also checks
    // the parents.
    return s;
}

// Side-bar shortcuts for new records and for recording a payment: hidden in read-only mode.
const QSet<QString> &BotonesOcultosEnLectura()
{
    // A separate set is needed because a button does not take over the disabled state of the item
    // it follows: Habilitado asks only whether its action is available. In read-only mode
    // NuevaVenta1 is disabled, but OBNuevaVenta would stay usable if it were not hidden here.
    static const QSet<QString> s = {QStringLiteral("OBNuevaVenta"), QStringLiteral("OB_NuevaSolicitud"), QStringLiteral("OBAsentarPago")};
    return s;
}
}

// The common form to which items, groups, buttons, panels, links, labels and figures are reduced,
// so that one lookup by name serves them all. It holds fixed data only; what depends on the user
// is worked out at each question.
struct TVisibilidadMenu::TElemento {
    QString nombre;
    TTipo tipo = TTipo::Boton;
    // Empty for groups, panels, submenu heads and separators, which open nothing; an empty action
    // counts as available.
    QString accion;
    // The menu item whose visibility this element follows; labels and figures follow its enabled
    // state instead. Empty when it follows none.
    QString sigue;
    // An extra test on settings or options, empty when there is none. Items leave it empty because
    // ItemVisible consults AjustesDeItems itself.
    TAjuste ajuste;
    // Only has an effect while modoLectura is on.
    bool ocultaEnLectura = false;
};

// Looks a name up in a map made once from the tables and shared by all instances. The map is not
// changed later, so the pointer stays valid; an unknown name gives null, which the callers treat
// as hidden, disabled and without action.
const TVisibilidadMenu::TElemento *TVisibilidadMenu::Buscar(const QString &nombre) const
{
    static const QHash<QString, TElemento> elementos = [] {
        QHash<QString, TElemento> h;
        // Inserting an existing name replaces the earlier element, so names must be unique across
        // all the tables and not just within one.
        auto agregar = [&](TElemento e) { h.insert(e.nombre, std::move(e)); };
        for (const TItem &i : Items()) agregar({i.nombre, TTipo::Item, i.accion, {}, {}, false});
        for (const TGrupo &g : Grupos()) {
            // A group is tied to its own item and setting, not to its buttons. The buttons in turn
            // do not check the group, so a button can be reported visible while its group is
            // hidden.
            agregar({g.nombre, TTipo::Grupo, {}, g.sigue, AjustesDeGrupos().value(g.nombre), false});
            for (const TBoton &b : g.botones)
                agregar({b.nombre, TTipo::Boton, b.accion, b.sigue, {}, BotonesOcultosEnLectura().contains(b.nombre)});
        }
        // One test for all panels: the option that hides the dashboard takes them away together,
        // whatever the user's rights.
        const TAjuste conDashboard = [](const TEntradaVisibilidad &e) { return !e.opciones.ocultarDashborad; };
        for (const TPanel &p : Paneles()) {
            agregar({p.nombre, TTipo::Panel, {}, p.sigue, conDashboard, false});
            for (const TEnlacePanel &l : p.enlaces) agregar({l.nombre, TTipo::Enlace, l.accion, l.sigue, {}, l.ocultaEnLectura});
        }
        // The three labels stay on screen for everybody. Their item only decides whether a click
        // opens something, so lbEmpresa stops opening in read-only mode, when Parametros1 is
        // disabled.
        agregar({QStringLiteral("lbEmpresa"), TTipo::Etiqueta, QStringLiteral("AParametros"), QStringLiteral("Parametros1"), {}, false});
        // Registered with the agenda's action and item; Resolver exchanges both for the calendar's
        // when needed.
        agregar({QStringLiteral("lbHora"), TTipo::Etiqueta, QStringLiteral("AAgenda"), QStringLiteral("AgendaDeEventos1"), {}, false});
        agregar({QStringLiteral("PAccesoDashboard"), TTipo::Etiqueta, QStringLiteral("APanelDeControl"), QStringLiteral("PanelDeControl1"), {}, false});
        // The figures: the dashboard shows or hides them; the rules only say whether they open.
        for (const TCifraPanel &c : Cifras()) agregar({c.nombre, TTipo::Cifra, c.accion, c.sigue, {}, false});
        // Follows no menu item, since its visibility comes from read-only mode alone.
        agregar({QStringLiteral("P_ModoEmergencia"), TTipo::Banner, QStringLiteral("AAvisoMantenimiento"), {}, {}, false});
        // Needs no right, as it follows no item; the final true hides it in read-only mode.
        agregar({QStringLiteral("PSalir"), TTipo::Boton, QStringLiteral("ACerrarVarentis"), {}, {}, true});
        return h;
    }();
    const auto it = elementos.constFind(nombre);
    return it == elementos.cend() ? nullptr : &*it;
}

// Lists the names to which the visibility rules apply. The figures are left out, because Visible
// answers true for all of them and the dashboard decides on showing them.
QStringList TVisibilidadMenu::Elementos()
{
    QStringList l;
    for (const TItem &i : Items()) l << i.nombre;
    for (const TGrupo &g : Grupos()) {
        l << g.nombre;
        for (const TBoton &b : g.botones) l << b.nombre;
    }
    for (const TPanel &p : Paneles()) {
        l << p.nombre;
        for (const TEnlacePanel &e : p.enlaces) l << e.nombre;
    }
    // These five are in no table; they repeat the names that Buscar adds by hand, so an addition
    // there has to be made here too.
    l << QStringLiteral("lbEmpresa") << QStringLiteral("lbHora") << QStringLiteral("PAccesoDashboard") << QStringLiteral("P_ModoEmergencia") << QStringLiteral("PSalir");
    return l;
}

// From here on the rules read this input and the fixed tables, not the session's globals.
TVisibilidadMenu::TVisibilidadMenu(TEntradaVisibilidad entrada) : m_e(std::move(entrada)) {}

bool TVisibilidadMenu::EntradaDisponible(const QString &accion) const
{
    // An empty action has nothing to open and passes. A named one needs the callback: if none was
    // supplied, it counts as not available.
    return accion.isEmpty() || (m_e.disponible && m_e.disponible(accion));
}

bool TVisibilidadMenu::ItemVisible(const QString &nombre) const
{
    // Separators too: they are not in the rights catalogue, so only a group
    // that reaches everything sees them.
    const TItem *item = BuscarItem(nombre);
    // Refuses in case of doubt: an unknown name, a missing callback and a denied right all hide
    // the item.
    if (!item || !m_e.acceso || !m_e.acceso(nombre)) return false;
    // value() gives an empty function for an item without a setting, and the next line then skips
    // the test.
    const TAjuste ajuste = AjustesDeItems().value(nombre);
    if (ajuste && !ajuste(m_e)) return false;
    // Goes up to the top-level menu, so the whole chain has to pass: TodasLiquidaciones1 needs
    // rights on itself, on Liquidaciones1 and on Alquileres2. Granting only the innermost item
    // does not show it.
    return item->padre.isEmpty() || ItemVisible(item->padre);
}

// Looks at read-only mode and available actions but not at rights or settings, so a hidden item
// can still be reported as enabled. Callers combine it with ItemVisible, as Habilitado does for
// labels and figures.
bool TVisibilidadMenu::ItemHabilitado(const QString &nombre) const
{
    const TItem *item = BuscarItem(nombre);
    if (!item) return false;
    if (m_e.modoLectura && ItemsDeshabilitadosEnLectura().contains(nombre)) return false;
    if (!EntradaDisponible(item->accion)) return false;
    // Takes the parents' state as well. In read-only mode LiquidacionHonorarios1 passes its own
    // tests, but its parent Liquidaciones1 is in the disabled set, so the result is false. Parents
    // have no action and therefore pass the availability test.
    return item->padre.isEmpty() || ItemHabilitado(item->padre);
}

// The clock follows the agenda once the agenda can be opened; the calendar until then.
TVisibilidadMenu::TElemento TVisibilidadMenu::Resolver(const TElemento &e) const
{
    // Any other element, and the clock while the agenda can be opened, comes back unchanged.
    if (e.nombre != QLatin1String("lbHora") || EntradaDisponible(e.accion)) return e;
    // Works on a copy because the original belongs to the map shared by all instances.
    TElemento calendario = e;
    calendario.accion = QStringLiteral("ACalendario");
    // The item changes along with the action, so the rights checked are those of the calendar and
    // not of the agenda.
    calendario.sigue = QStringLiteral("Calendario1");
    return calendario;
}

// Unknown names are hidden. Items, labels, figures and the banner are settled in the switch;
// groups, buttons, panels and links go on to three tests: the item followed, the setting, and
// read-only mode.
bool TVisibilidadMenu::Visible(const QString &nombre) const
{
    const TElemento *e = Buscar(nombre);
    if (!e) return false;
    switch (e->tipo) {
    case TTipo::Item: return ItemVisible(nombre);
    case TTipo::Etiqueta:
    case TTipo::Cifra: return true;
    // The banner turns the usual sense round: read-only mode is what makes it appear.
    case TTipo::Banner: return m_e.modoLectura;
    default: break;
    }
    // Asks whether the item followed is visible, not whether it is enabled, so a shortcut can
    // remain in view while its menu entry is disabled.
    if (!e->sigue.isEmpty() && !ItemVisible(e->sigue)) return false;
    if (e->ajuste && !e->ajuste(m_e)) return false;
    // In read-only mode OBNuevaVenta passes the tests above when NuevaVenta1 is visible, and it is
    // this flag that hides it; OBVentas has no flag and stays.
    return !(m_e.modoLectura && e->ocultaEnLectura);
}

// Says whether a click may open something. Outside the items, labels and figures it does not check
// rights, which are left to Visible, so a caller needs both answers.
bool TVisibilidadMenu::Habilitado(const QString &nombre) const
{
    const TElemento *buscado = Buscar(nombre);
    if (!buscado) return false;
    // Resolved before any test, so that the clock is judged by the entry it will really open.
    const TElemento e = Resolver(*buscado);
    if (e.tipo == TTipo::Item) return ItemHabilitado(nombre);
    // A label that opens a menu entry's window follows that entry's rules.
    if ((e.tipo == TTipo::Etiqueta || e.tipo == TTipo::Cifra) && !e.sigue.isEmpty() && (!ItemVisible(e.sigue) || !ItemHabilitado(e.sigue))) return false;
    // For groups and panels the action is empty, so they are enabled whenever they exist.
    return EntradaDisponible(e.accion);
}

// Goes through the same Resolver as Habilitado, so the action returned is the one that was
// checked. An empty string means an unknown name or an element that opens nothing. It does not
// check whether the element is enabled; that is for the caller to ask first.
QString TVisibilidadMenu::Accion(const QString &nombre) const
{
    const TElemento *e = Buscar(nombre);
    return e ? Resolver(*e).accion : QString();
}
