#include "session/MenuPrincipal.h"
#include <QHash>
#include <QSet>

using namespace MenuPrincipal;

namespace {
QString S(const char *texto) { return QString::fromUtf8(texto); }
}

const QList<TItem> &MenuPrincipal::Items()
{
    static const QList<TItem> items = [] {
        QList<TItem> l;
        auto menu = [&](const char *nombre, const char *caption) { l.append({S(nombre), S(caption), {}, {}}); };
        QString padre;
        auto item = [&](const char *nombre, const char *caption, const char *accion = "") {
            l.append({S(nombre), S(caption), padre, S(accion)});
        };
        int separadores = 0;
        auto separador = [&] { l.append({QStringLiteral("N%1").arg(++separadores), QStringLiteral("-"), padre, {}}); };

        menu("DatosGenerales1", "Datos generales");
        padre = QStringLiteral("DatosGenerales1");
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
        item("AtributosDinamicos1", "Atributos dinámicos", "AAtributosDinamicosABM");

        menu("Alquileres2", "Alquileres");
        padre = QStringLiteral("Alquileres2");
        item("ListadoAlquileres1", "Listado de todos los alquileres", "AVerAlquileres");
        item("ReservasDeAlquiler1", "Listado de reservas de alquileres", "AReservasDeAlquiler");
        item("BuscarAlquiler1", "Buscar alquiler por inquilino", "ABuscarAlquiler");
        item("NuevoContrato1", "Nuevo contrato de alquiler", "ANuevoContratoDeAlquiler");
        separador();
        item("Liquidaciones1", "Liquidaciones");
        separador();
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
        item("CajaAlquileres1", "Caja Alquileres", "ACajaAlquileres");
        item("CajaVentas1", "Caja Ventas", "ACajaVenta");
        item("CajaGeneral1", "Caja General", "ACajaGeneral");

        menu("Utiles1", "Útiles");
        padre = QStringLiteral("Utiles1");
        item("AgendaDeEventos1", "Agenda de eventos", "AAgenda");
        item("Calculadoradewindows1", "Calculadora de windows", "ACalculadora");
        item("Calendario1", "Calendario", "ACalendario");
        item("GeneradorDeComprobantes1", "Generador de comprobantes", "AGeneradorDeComprobantes");
        item("ModelosDeContratos1", "Modelos de contratos", "AAyudaHELP01");
        separador();
        item("AcercadePendravik", "Acerca de Varentis", "AAcercaDe");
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

TItemMenu MenuPrincipal::Arbol()
{
    std::function<QList<TItemMenu>(const QString &)> hijos = [&](const QString &padre) {
        QList<TItemMenu> l;
        for (const TItem &i : Items())
            if (i.padre == padre && i.caption != QLatin1String("-")) l.append({i.nombre, i.caption, hijos(i.nombre)});
        return l;
    };
    return {Accesos::MenuPrincipal, Accesos::MenuPrincipal, hijos(QString())};
}

const QList<TGrupo> &MenuPrincipal::Grupos()
{
    static const QList<TGrupo> grupos = {
        {S("Header1"), S("Alquileres"), S("Alquileres2"),
         {{S("OBPersonasABM"), 4, S("AVerPersonas"), S("AltasBajasPersonas1"), S("Personas")},
          {S("OBInmueblesABM"), 5, S("AVerInmuebles"), S("AltasBajasInmuebles1"), S("Inmuebles")},
          {S("OBAlquileres"), 7, S("AVerAlquileres"), S("ListadoAlquileres1"), S("Alquileres")},
          {S("OBMispagos"), 16, S("AAgendaLiquidaciones"), S("LiquidacionesPorPropietarios1"), S("Liquidaciones por propietarios")},
          {S("OBBuscarAlquiler"), 6, S("ABuscarAlquiler"), S("BuscarAlquiler1"), S("Buscar alquiler por inquilino")}}},
        {S("HCuentas"), S("Cuentas"), S("Cuentas1"),
         {{S("OBEntradasSalidas"), 9, S("AEntradasSalidas"), S("EntradasySalidas1"), S("Entradas y salidas de caja")},
          {S("OBCajaAlquileres"), 8, S("ACajaAlquileres"), S("CajaAlquileres1"), S("Caja Alquileres")},
          {S("OBCajaGeneral"), 28, S("ACajaGeneral"), S("CajaGeneral1"), S("Caja General")},
          {S("OBCajaVentas"), 14, S("ACajaVenta"), S("CajaVentas1"), S("Caja Ventas")},
          {S("OutlookButton10"), 27, S("AGastosFijos"), S("GastosFijosInmobiliaria1"), S("Gastos fijos inmobiliaria")},
          {S("OutlookButton11"), 29, S("AEntidadesRecaudadoras"), S("EntidadesRecaudadoras1"), S("Entidades Recaudadoras")}}},
        {S("HVentas"), S("Ventas"), S("Ventas1"),
         {{S("OBReservas"), 10, S("AReservas"), S("ListadoReservas1"), S("Listado de Reservas")},
          {S("OBNuevaVenta"), 13, S("ANuevaVenta"), S("NuevaVenta1"), S("Nueva Venta")},
          {S("OBVentas"), 11, S("AVentas"), S("ListadoVentas1"), S("Listado de Ventas")},
          {S("OBInmueblesABMVentas"), 5, S("AVerInmuebles"), S("AltasBajasInmuebles1"), S("Inmuebles")}}},
        {S("HSolicitudes"), S("Solicitudes"), S("Solicitudes1"),
         {{S("OutlookButton3"), 5, S("AInmueblesDisponibles"), S("AltasBajasInmuebles1"), S("Inmuebles disponibles")},
          {S("OBSolicitudesABM"), 17, S("AVerSolicitudes"), S("ListadoSolicitudes1"), S("Listado de solicitudes de inmuebles")},
          {S("OB_NuevaSolicitud"), 31, S("ANuevaSolicitud"), S("NuevaSolicitud1"), S("Registre un nuevo pedido de inmueble")}}},
        {S("HUtiles"), S("Utiles"), {},
         {{S("OB_Agenda"), 18, S("AAgenda"), S("AgendaDeEventos1"), S("Agenda de eventos")},
          {S("OutlookButton4"), 19, S("ACalculadora"), S("Calculadoradewindows1"), S("Calculadora")},
          {S("OutlookButton5"), 20, S("AConctacto"), S("Contacto1"), S("Contáctese con nosotros")},
          {S("OBGeneradorDeComprobantes"), 30, S("AGeneradorDeComprobantes"), S("GeneradorDeComprobantes1"), S("Generador de comprobantes")}}},
        {S("HConsorcios"), S("Consorcios"), S("Consorcios1"),
         {{S("OBConsorcios"), 21, S("AConsorciosABM"), S("ConsorciosABM1"), S("Consorcios")},
          {S("OutlookButton7"), 16, S("ALiquidacionesConsorcio"), S("LiquidacionesConsorcios1"), S("Liquidaciones de consorcios")},
          {S("OBAsentarPago"), 22, S("AAsentarPago"), {}, S("Asentar pago de unidad funcional")}}},
        {S("HInternet"), S("Internet"), S("Inmuebles1"),
         {{S("OBInmueblesPublicados"), 23, S("AInmueblesPublicados"), S("AltasBajasInmuebles1"), S("Inmuebles publicados en la web")},
          {S("OutlookButton6"), 24, S("APublicarImagenes"), S("ImagenesAPublicar1"), S("Listado de imágenes a publicar en Web")},
          {S("OutlookButton8"), 25, S("APortalWeb"), {}, S("Portal de inmuebles")},
          {S("OutlookButton9"), 26, S("AWebEmpresa"), {}, S("Mi sitio web")}}},
        {S("HAgenda"), S("Agenda"), {},
         {{S("OutlookButton13"), 18, S("AAgenda"), S("AgendaDeEventos1"), S("Agenda de eventos")},
          {S("OutlookButton14"), 32, S("AVerSolicitudes"), S("ListadoSolicitudes1"), S("Solicitudes de inmuebles")}}},
    };
    return grupos;
}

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
    const char *archivo = archivos.value(indice, "image-missing");
    return QStringLiteral(":/iconos/") + QLatin1String(archivo) + QStringLiteral(".png");
}

const QList<TPanel> &MenuPrincipal::Paneles()
{
    static const QList<TPanel> paneles = {
        {S("PPersonasRegistradas"), S("PERSONAS REGISTRADAS"), S("Pesonas1"),
         {{S("LVerPersonas"), S(" ver detalles "), S("AVerPersonas"), S("AltasBajasPersonas1")},
          {S("LAgregarPersona"), S(" agregar "), S("ANuevaPersona"), S("AltasBajasPersonas1"), true},
          {S("LAyudaPersonas"), S("¿Cómo comenzar?"), S("AAyudaPER01"), S("GestionPersonas1")}}},
        {S("PInmueblesRegistrados"), S("INMUEBLES REGISTRADOS"), S("Inmuebles1"),
         {{S("LVerInmuebles"), S(" ver detalles "), S("AVerInmuebles"), S("AltasBajasInmuebles1")},
          {S("LAgregarInmueble"), S(" agregar "), S("ANuevoInmueble"), S("AltasBajasInmuebles1"), true},
          {S("LAyudaInmuebles"), S("¿Cómo comenzar?"), S("AAyudaINM01"), S("GestionInmuebles1")}}},
        {S("PAlquileresRegistrados"), S("ALQUILERES REGISTRADOS"), S("Alquileres2"),
         {{S("LVerAlquileres"), S(" ver detalles "), S("AVerAlquileres"), S("ListadoAlquileres1")},
          {S("LAgregarAlquiler"), S(" agregar "), S("ANuevoContratoDeAlquiler"), S("NuevoContrato1"), true},
          {S("LBuscarAlquiler"), S(" buscar "), S("ABuscarAlquiler"), S("BuscarAlquiler1")},
          {S("LAyudaAlquileres"), S("¿Cómo comenzar?"), S("AAyudaALQ01"), S("GestionAlquileres1")}}},
        {S("PVentasRegistradas"), S("VENTAS Y CONSORCIOS"), S("Ventas1"),
         {{S("LVerVentas"), S(" ver detalles "), S("AVentas"), S("ListadoVentas1")},
          {S("LAgregarVenta"), S(" agregar "), S("ANuevaVenta"), S("NuevaVenta1"), true},
          {S("LVerConsorcios"), S(" ver detalles "), S("AConsorciosABM"), S("ConsorciosABM1")}}},
        {S("PAlarmas"), S("ALARMAS Y AVISOS"), S("AgendaDeEventos1"),
         {{S("LIngresarAgenda"), S(" ingresar a mi agenda de actividades "), S("AAgenda"), S("AgendaDeEventos1")},
          {S("LNecesitaAyuda"), S("¿Necesita ayuda con Varentis?"), S("AConctacto"), S("Contacto1")}}},
    };
    return paneles;
}

const QList<TCifraPanel> &MenuPrincipal::Cifras()
{
    static const QList<TCifraPanel> cifras = {
        {S("LPersonas"), S("AVerPersonas"), S("AltasBajasPersonas1")},
        {S("LMorosos"), S("AVerAlquileresConDueda"), S("AlquileresConDeuda1")},
        {S("LCantSolicitudes"), S("AVerSolicitudes"), S("ListadoSolicitudes1")},
        {S("LInmuebles"), S("AVerInmuebles"), S("AltasBajasInmuebles1")},
        {S("LInmueblesDisponibles"), S("AInmueblesDisponibles"), S("AltasBajasInmuebles1")},
        {S("LSincronizarImagenes"), S("APublicarImagenes"), S("ImagenesAPublicar1")},
        {S("LAlquileres"), S("AVerAlquileres"), S("ListadoAlquileres1")},
        {S("LDeudasAlquileres"), S("AVerAlquileresConDueda"), S("AlquileresConDeuda1")},
        {S("LContratosAVencer"), S("AContratosAVencer"), S("ListadoAlquileres1")},
        {S("Lventas"), S("AVentas"), S("ListadoVentas1")},
        {S("LConsorcios"), S("AConsorciosABM"), S("ConsorciosABM1")},
        {S("LEventosAnteriores"), S("AEventosVencidos"), S("AgendaDeEventos1")},
        {S("LEventosDelDia"), S("AAgenda"), S("AgendaDeEventos1")},
    };
    return cifras;
}

const QList<TDestino> &MenuPrincipal::Destinos()
{
    const QString mdi = QStringLiteral("MDI: TFModuleMain::AbrirVentana, nothing passed");
    const QString modalA0 = QStringLiteral("modal: Inicializar('A', 0); true when saved");
    const QString modal = QStringLiteral("modal, no opener");
    static const QList<TDestino> destinos = {
        {S("AVerPersonas"), S("TFListadoPersonasABM"), mdi},
        {S("AProfesiones"), S("TFProfesionesABM"), mdi},
        {S("ASeguimientosDePersonas"), S("TFInformeSeguimientosPersonas"), mdi},
        {S("ANuevaPersona"), S("TFPersonaABM"), S("modal: Inicializar('A', -1, \"Persona\"); true when saved")},
        {S("AVerInmuebles"), S("TFInmueblesABM"), mdi + S(" (the start filters are set before)")},
        {S("AInmueblesDisponibles"), S("TFInmueblesABM"), mdi + S(" (the start filters are set before)")},
        {S("AInmueblesPublicados"), S("TFInmueblesABM"), mdi + S(" (the start filters are set before)")},
        {S("ANuevoInmueble"), S("TFInmuebleABM"), S("modal: Inicializar('A', no property); true when saved")},
        {S("APublicarImagenes"), S("TFImagenesAPublicar"), mdi},
        {S("AListaDePrecios"), S("TFListaDePreciosInmuebles"), mdi},
        {S("ATiposInmuebles"), S("TFTiposInmueblesABM"), mdi},
        {S("AGastosFijosGenericos"), S("TFGastosFijosGenericosABM"), mdi},
        {S("AAtributosDinamicosABM"), S("TFAtributosDinamicosABM"), mdi},
        {S("AEntidadesRecaudadoras"), S("TFEntidadesRecaudadorasABM"), mdi},
        {S("AVerAlquileres"), S("TFAlquileres"), mdi + S(" (the start filters are set before)")},
        {S("AVerAlquileresConDueda"), S("TFAlquileres"), mdi + S(" (the start filters are set before)")},
        {S("AContratosAVencer"), S("TFAlquileres"), mdi + S(" (the start filters are set before)")},
        {S("AReservasDeAlquiler"), S("TFReservasDeAlquiler"), mdi},
        {S("ABuscarAlquiler"), S("TFBuscarAlquilerDeInquilino"), modal},
        {S("ANuevoContratoDeAlquiler"), S("TFAlquilerABM"), modalA0},
        {S("ALiquidacionesPropietarios"), S("TFLiquidacionesPropietarios"), mdi},
        {S("AAgendaLiquidaciones"), S("TFAgendaLiquidaciones"), mdi},
        {S("ALiquidacionHonorarios"), S("TFFacturacionPropietarios"), mdi},
        {S("ADeudaPorAlquiler"), S("TFDeudaPorAlquiler"), mdi},
        {S("AInquilinosPorPropietario"), S("TFInquilinosPorPropietario"), mdi},
        {S("ADepositosPorAlquiler"), S("TFDepositosDeAlquiler"), mdi},
        {S("AInformeConceptosProgramados"), S("TFInformeConceptosProgramados"), mdi},
        {S("AInformeAlarmasAlquilerActivas"), S("TFInformeAlarmasAlquiler"), mdi},
        {S("AInformeMejoresPropietarios"), S("TFInformeMejoresPropietarios"), mdi},
        {S("AMensajesEnRecibos"), S("TFMensajesDeRecibos"), mdi},
        {S("AAlarmasABM"), S("TFAlarmasABM"), mdi},
        {S("AAlquileresTemporales"), S("TFAlquileresTemporales"), mdi},
        {S("ANuevaReserva"), S("TFReservaDeVentaABM"), modalA0},
        {S("AReservas"), S("TFReservasDeVenta"), mdi},
        {S("ANuevaVenta"), S("TFVentaABM"), modalA0},
        {S("AVentas"), S("TFVentas"), mdi},
        {S("AVerSolicitudes"), S("TFSolicitudesABM"), mdi},
        {S("ANuevaSolicitud"), S("TFSolicitudABM"), modalA0},
        {S("AVerAlarmasActivasSolicitudes"), S("TFAlarmasActivasSeguimientos"),
         S("modal: Inicializar, shown even when it holds no reminder")},
        {S("APresupuestosABM"), S("TFPresupuestosABM"), mdi},
        {S("AConsorciosABM"), S("TFConsorciosABM"), mdi},
        {S("ALiquidacionesConsorcio"), S("TFLiquidacionesConsorcios"), mdi},
        {S("ADetalleDePagos"), S("TFDetallePagosConsorcios"), mdi},
        {S("ADeudasConsorcios"), S("TFDeudasDeConsorcios"), mdi},
        {S("AAsentarPago"), S("TFBuscarUnidadesFuncionales"), modal},
        {S("AGastosFijos"), S("TFGastosFijosEmpresa"), mdi},
        {S("AEntradasSalidas"), S("TFEntradaSalida"), mdi},
        {S("ACajaVenta"), S("TFCajaVentas"), mdi},
        {S("ACajaGeneral"), S("TFCajaGeneral"), mdi},
        {S("AAgenda"), S("TFAgendaComercial"), mdi},
        {S("AEventosVencidos"), S("TFAgendaComercial"), mdi},
        {S("ANuevoPagoAPropietario"), S("TFPagoAPropietarioABM"), S("modal: Inicializar('A', 0)")},
        {S("ACtaCteDeInquilino"), S("TFBuscarCtaCteInquilino"), modal},
        {S("AAgendaMes"), S("TFAgenda"), mdi + S(" (ModoInicialAgenda is set before)")},
        {S("AEventosPorVencer"), S("TFAgenda"), mdi + S(" (ModoInicialAgenda is set before)")},
    };
    return destinos;
}

QString MenuPrincipal::DestinoDe(const QString &accion)
{
    for (const TDestino &d : Destinos())
        if (d.accion == accion) return d.destino;
    return {};
}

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
enum class TTipo { Item, Grupo, Boton, Panel, Enlace, Etiqueta, Cifra, Banner };
using TAjuste = std::function<bool(const TEntradaVisibilidad &)>;

// Company settings that a menu item needs.
const QHash<QString, TAjuste> &AjustesDeItems()
{
    static const QHash<QString, TAjuste> h = {
        {S("CajaAlquileres1"), [](const TEntradaVisibilidad &e) { return e.parametros.verCajaAlquileres; }},
        {S("CajaVentas1"), [](const TEntradaVisibilidad &e) { return e.parametros.verCajaVentas; }},
        {S("CajaGeneral1"), [](const TEntradaVisibilidad &e) { return e.parametros.verCajaGeneral; }},
        {S("Backup1"), [](const TEntradaVisibilidad &e) { return e.parametros.modoOffline; }},
        {S("AtributosDinamicos1"), [](const TEntradaVisibilidad &e) { return e.parametros.verAtributosDinamicos; }},
    };
    return h;
}

// The setting that shows each side-bar group.
const QHash<QString, TAjuste> &AjustesDeGrupos()
{
    static const QHash<QString, TAjuste> h = {
        {S("Header1"), [](const TEntradaVisibilidad &e) { return e.parametros.verADAlquileres; }},
        {S("HVentas"), [](const TEntradaVisibilidad &e) { return e.parametros.verADVentas; }},
        {S("HSolicitudes"), [](const TEntradaVisibilidad &e) { return e.parametros.verADSolicitudes; }},
        {S("HConsorcios"), [](const TEntradaVisibilidad &e) { return e.parametros.verADConsorcios; }},
        {S("HAgenda"), [](const TEntradaVisibilidad &e) { return e.parametros.verADAgenda; }},
        {S("HInternet"), [](const TEntradaVisibilidad &e) { return e.parametros.verADInternet; }},
        {S("HUtiles"), [](const TEntradaVisibilidad &e) { return e.parametros.verADUtiles; }},
        {S("HCuentas"), [](const TEntradaVisibilidad &e) { return e.parametros.verADCuentas; }},
    };
    return h;
}

// Menu items disabled in read-only mode (a submenu takes its items along).
const QSet<QString> &ItemsDeshabilitadosEnLectura()
{
    // New records, and every entry that writes on the frame's own data: the
    // settings, the user's password and the backup (which records its date).
    static const QSet<QString> s = {S("NuevoContrato1"), S("Liquidaciones1"), S("NuevaReserva1"), S("NuevaVenta1"),
                                    S("Parametros1"), S("CambiarMiContrasea1"), S("Backup1")};
    return s;
}

// Side-bar shortcuts for new records and for recording a payment: hidden in read-only mode.
const QSet<QString> &BotonesOcultosEnLectura()
{
    static const QSet<QString> s = {S("OBNuevaVenta"), S("OB_NuevaSolicitud"), S("OBAsentarPago")};
    return s;
}
}

struct TVisibilidadMenu::TElemento {
    QString nombre;
    TTipo tipo = TTipo::Boton;
    QString accion;
    QString sigue;
    TAjuste ajuste;
    bool ocultaEnLectura = false;
};

const TVisibilidadMenu::TElemento *TVisibilidadMenu::Buscar(const QString &nombre) const
{
    static const QHash<QString, TElemento> elementos = [] {
        QHash<QString, TElemento> h;
        auto agregar = [&](TElemento e) { h.insert(e.nombre, std::move(e)); };
        for (const TItem &i : Items()) agregar({i.nombre, TTipo::Item, i.accion, {}, {}, false});
        for (const TGrupo &g : Grupos()) {
            agregar({g.nombre, TTipo::Grupo, {}, g.sigue, AjustesDeGrupos().value(g.nombre), false});
            for (const TBoton &b : g.botones)
                agregar({b.nombre, TTipo::Boton, b.accion, b.sigue, {}, BotonesOcultosEnLectura().contains(b.nombre)});
        }
        const TAjuste conDashboard = [](const TEntradaVisibilidad &e) { return !e.opciones.ocultarDashborad; };
        for (const TPanel &p : Paneles()) {
            agregar({p.nombre, TTipo::Panel, {}, p.sigue, conDashboard, false});
            for (const TEnlacePanel &l : p.enlaces) agregar({l.nombre, TTipo::Enlace, l.accion, l.sigue, {}, l.ocultaEnLectura});
        }
        agregar({S("lbEmpresa"), TTipo::Etiqueta, S("AParametros"), S("Parametros1"), {}, false});
        agregar({S("lbHora"), TTipo::Etiqueta, S("AAgenda"), S("AgendaDeEventos1"), {}, false});
        agregar({S("PAccesoDashboard"), TTipo::Etiqueta, S("APanelDeControl"), S("PanelDeControl1"), {}, false});
        // The figures: the dashboard shows or hides them; the rules only say whether they open.
        for (const TCifraPanel &c : Cifras()) agregar({c.nombre, TTipo::Cifra, c.accion, c.sigue, {}, false});
        agregar({S("P_ModoEmergencia"), TTipo::Banner, S("AAvisoMantenimiento"), {}, {}, false});
        agregar({S("PSalir"), TTipo::Boton, S("ACerrarVarentis"), {}, {}, true});
        return h;
    }();
    const auto it = elementos.constFind(nombre);
    return it == elementos.cend() ? nullptr : &*it;
}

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
    l << S("lbEmpresa") << S("lbHora") << S("PAccesoDashboard") << S("P_ModoEmergencia") << S("PSalir");
    return l;
}

TVisibilidadMenu::TVisibilidadMenu(TEntradaVisibilidad entrada) : m_e(std::move(entrada)) {}

bool TVisibilidadMenu::EntradaDisponible(const QString &accion) const
{
    return accion.isEmpty() || (m_e.disponible && m_e.disponible(accion));
}

bool TVisibilidadMenu::ItemVisible(const QString &nombre) const
{
    // Separators too: they are not in the rights catalogue, so only a group
    // that reaches everything sees them.
    const TItem *item = BuscarItem(nombre);
    if (!item || !m_e.acceso || !m_e.acceso(nombre)) return false;
    const TAjuste ajuste = AjustesDeItems().value(nombre);
    if (ajuste && !ajuste(m_e)) return false;
    return item->padre.isEmpty() || ItemVisible(item->padre);
}

bool TVisibilidadMenu::ItemHabilitado(const QString &nombre) const
{
    const TItem *item = BuscarItem(nombre);
    if (!item) return false;
    if (m_e.modoLectura && ItemsDeshabilitadosEnLectura().contains(nombre)) return false;
    if (!EntradaDisponible(item->accion)) return false;
    return item->padre.isEmpty() || ItemHabilitado(item->padre);
}

// The clock follows the agenda once the agenda can be opened; the calendar until then.
TVisibilidadMenu::TElemento TVisibilidadMenu::Resolver(const TElemento &e) const
{
    if (e.nombre != QLatin1String("lbHora") || EntradaDisponible(e.accion)) return e;
    TElemento calendario = e;
    calendario.accion = S("ACalendario");
    calendario.sigue = S("Calendario1");
    return calendario;
}

bool TVisibilidadMenu::Visible(const QString &nombre) const
{
    const TElemento *e = Buscar(nombre);
    if (!e) return false;
    switch (e->tipo) {
    case TTipo::Item: return ItemVisible(nombre);
    case TTipo::Etiqueta:
    case TTipo::Cifra: return true;
    case TTipo::Banner: return m_e.modoLectura;
    default: break;
    }
    if (!e->sigue.isEmpty() && !ItemVisible(e->sigue)) return false;
    if (e->ajuste && !e->ajuste(m_e)) return false;
    return !(m_e.modoLectura && e->ocultaEnLectura);
}

bool TVisibilidadMenu::Habilitado(const QString &nombre) const
{
    const TElemento *buscado = Buscar(nombre);
    if (!buscado) return false;
    const TElemento e = Resolver(*buscado);
    if (e.tipo == TTipo::Item) return ItemHabilitado(nombre);
    // A label that opens a menu entry's window follows that entry's rules.
    if ((e.tipo == TTipo::Etiqueta || e.tipo == TTipo::Cifra) && !e.sigue.isEmpty() && (!ItemVisible(e.sigue) || !ItemHabilitado(e.sigue))) return false;
    return EntradaDisponible(e.accion);
}

QString TVisibilidadMenu::Accion(const QString &nombre) const
{
    const TElemento *e = Buscar(nombre);
    return e ? Resolver(*e).accion : QString();
}
