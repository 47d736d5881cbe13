// The property editor's documents: the sheet's print, PDF and mail, and the
// appraisal page (applicant, location picture, values, comparables) with
// its preview, PDF and mail. Kept apart from the editor's data pages.
#include "base/Error.h"
#include "widgets/Escritura.h"
#include "base/Funciones.h"
#include "clients/rules/FichaInmueble.h"
#include "clients/rules/ImagenesInmueble.h"
#include "clients/windows/BuscarPersona.h"
#include "clients/windows/ImpresionInmueble.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/InmuebleComparableABM.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelControles.h"
#include "windows/SendMail.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString Puntos = QStringLiteral(".......................................................");
enum TAccion { Vista, Pdf, Mail };
}

void TFInmuebleABM::CargarCaracteristicas(QStringList &etiquetas, QStringList &valores) const
{
    QVariant grupo;
    const QVariant tipo = m_dm->qInmueble->Valor(QStringLiteral("idTipoInmueble"));
    for (int r = 0; r < m_dm->qTipos->rowCount(); ++r)
        if (m_dm->qTipos->index(r, 0).data() == tipo) grupo = m_dm->qTipos->index(r, 4).data();
    const FichaInmueble::TCaracteristicas t = FichaInmueble::Caracteristicas(m_dm->qInmueble->Valores(), grupo);
    etiquetas = t.etiquetas;
    valores = t.valores;
}

void TFInmuebleABM::CrearAccionesDocumentos()
{
    auto accion = [this](const QString &texto, void (TFInmuebleABM::*metodo)()) {
        auto *a = new QAction(texto, this);
        connect(a, &QAction::triggered, this, [this, metodo] { (this->*metodo)(); });
        return a;
    };
    AGuardarComoPDF = accion(QStringLiteral("Guardar"), &TFInmuebleABM::AGuardarComoPDFExecute);
    AEnviarPorMail = accion(QStringLiteral("Enviar por mail"), &TFInmuebleABM::AEnviarPorMailExecute);
    Escritura::NoEscribe(AGuardarComoPDF); // the sheet as a PDF file
}

void TFInmuebleABM::AGuardarComoPDFExecute() { Documento(0, Pdf); }
void TFInmuebleABM::AEnviarPorMailExecute() { Documento(0, Mail); }
void TFInmuebleABM::AImprimirTasacionExecute() { Documento(1, Vista); }
void TFInmuebleABM::ADescargarTasacionExecute() { Documento(1, Pdf); }
void TFInmuebleABM::AEnviarTasacionPorMailExecute() { Documento(1, Mail); }

// One path for the six document actions: the layout of the setting, then
// the preview, the PDF the user places, or the PDF in "Fichas" and the mail.
void TFInmuebleABM::Documento(int tipoDoc, int accion)
{
    const int formato = ParametrosEmpresa.idFormatoFichaInmueble;
    if (!FichaInmueble::FormatoValido(formato)) {
        MensajeInformacion(FichaInmueble::SinFormato);
        return;
    }
    const auto tipo = tipoDoc == 0 ? DocumentoInmueble::TTipo::Ficha : DocumentoInmueble::TTipo::Tasacion;
    FichaInmueble::TCaracteristicas c;
    CargarCaracteristicas(c.etiquetas, c.valores);
    const int id = m_dm->IdInmueble();
    QString ruta;
    const bool hecho = Impresion::ConAvisoDeError([&] {
        if (accion == Vista) {
            Impresion::VistaPrevia(DocumentoInmueble::Crear(tipo, formato, id, c)->Preparar(), this);
        } else if (accion == Pdf) {
            const auto r = DocumentoInmueble::Crear(tipo, formato, id, c, true);
            const QString destino = Impresion::ElegirArchivoPdf(DocumentoInmueble::NombreArchivo(tipo, m_codigo));
            if (!destino.isEmpty()) GuardarPDF(*r, destino);
        } else {
            ruta = DocumentoInmueble::EscribirEnFichas(tipo, formato, id, m_codigo, c);
        }
    });
    if (!hecho || accion != Mail) return;
    const FichaInmueble::TDatosMail datos{m_codigo, DBLCBTipo->currentText(), DBLCProvincia->currentText(), DBLCLocalidad->currentText(),
                                          DBEDireccion->text(), id};
    TFSendMail m(this);
    if (tipo == DocumentoInmueble::TTipo::Ficha)
        m.Inicializar(QString(), FichaInmueble::AsuntoFicha(m_codigo), FichaInmueble::CuerpoFicha(formato, datos));
    else {
        const QString destinatario = LSolicitanteMail->text() == Puntos ? QString() : LSolicitanteMail->text();
        m.Inicializar(destinatario, FichaInmueble::AsuntoTasacion(m_codigo), FichaInmueble::CuerpoTasacion(datos));
    }
    m.AdjuntarArchivo(ruta);
    if (m.exec() != QDialog::Accepted) return;
    MensajeInformacion(tipo == DocumentoInmueble::TTipo::Ficha ? QStringLiteral("Se envió correctamente la ficha del inmueble por mail.")
                                                               : QStringLiteral("Se envió correctamente la tasación del inmueble por mail."));
}

// ------------------------------------------------------------ appraisal ----

QWidget *TFInmuebleABM::CrearTasacion()
{
    auto accion = [this](const QString &texto, void (TFInmuebleABM::*metodo)()) {
        auto *a = new QAction(texto, this);
        connect(a, &QAction::triggered, this, [this, metodo] { (this->*metodo)(); });
        return a;
    };
    AAgregarInmuebleComparable = accion(QStringLiteral("Agregar"), &TFInmuebleABM::AAgregarInmuebleComparableExecute);
    AModificarInmuebleComparable = accion(QStringLiteral("Modificar"), &TFInmuebleABM::AModificarInmuebleComparableExecute);
    AVerDetallesInmuebleComparable = accion(QStringLiteral("Ver detalles"), &TFInmuebleABM::AVerDetallesInmuebleComparableExecute);
    AEliminarInmuebleComparable = accion(QStringLiteral("Eliminar"), &TFInmuebleABM::AEliminarInmuebleComparableExecute);
    ABuscarSolicitante = accion(QStringLiteral("(F7)"), &TFInmuebleABM::ABuscarSolicitanteExecute);
    ABuscarSolicitante->setShortcut(Qt::Key_F7);
    ABuscarSolicitante->setShortcutContext(Qt::WindowShortcut);
    addAction(ABuscarSolicitante);
    ACargarUbicacion = accion(QStringLiteral("Cargar ubicación"), &TFInmuebleABM::ACargarUbicacionExecute);
    AEliminarUbicacion = accion(QStringLiteral("Eliminar ubicación"), &TFInmuebleABM::AEliminarUbicacionExecute);
    Escritura::Marcar({AAgregarInmuebleComparable, AModificarInmuebleComparable, AEliminarInmuebleComparable, ACargarUbicacion,
                       AEliminarUbicacion});
    AImprimirTasacion = accion(QStringLiteral("Vista impresión"), &TFInmuebleABM::AImprimirTasacionExecute);
    ADescargarTasacion = accion(QStringLiteral("Descargar tasación"), &TFInmuebleABM::ADescargarTasacionExecute);
    AEnviarTasacionPorMail = accion(QStringLiteral("    Enviar por mail    "), &TFInmuebleABM::AEnviarTasacionPorMailExecute);
    const auto boton = [](QAction *a, QWidget *padre) {
        auto *b = new QToolButton(padre);
        b->setDefaultAction(a);
        return b;
    };

    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    TBTasacion = new QToolBar(p);
    TBTasacion->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TBTasacion->addAction(AImprimirTasacion);
    TBTasacion->addAction(ADescargarTasacion);
    TBTasacion->addAction(AEnviarTasacionPorMail);
    AImprimirTasacion->setText(QStringLiteral(" Imprimir tasación  "));
    TBTasacion->hide();
    v->addWidget(TBTasacion);

    auto *paginas = new QTabWidget(p);
    // Applicant.
    auto *sol = new QWidget(paginas);
    auto *fs = new QFormLayout(sol);
    DBMIdSolicitante = new QLineEdit(sol);
    BBuscarSolicitante = boton(ABuscarSolicitante, sol);
    auto *h = new QHBoxLayout;
    h->addWidget(DBMIdSolicitante);
    h->addWidget(BBuscarSolicitante);
    h->addStretch(1);
    fs->addRow(QStringLiteral("Solicitante:"), h);
    LSolicitanteNombre = new QLabel(Puntos, sol);
    LSolicitanteDireccion = new QLabel(Puntos, sol);
    LSolicitanteTelefonos = new QLabel(Puntos, sol);
    LSolicitanteMail = new QLabel(Puntos, sol);
    fs->addRow(QStringLiteral("Nombre:"), LSolicitanteNombre);
    fs->addRow(QStringLiteral("Dirección:"), LSolicitanteDireccion);
    fs->addRow(QStringLiteral("Teléfonos:"), LSolicitanteTelefonos);
    fs->addRow(QStringLiteral("Mail:"), LSolicitanteMail);
    connect(DBMIdSolicitante, &QLineEdit::editingFinished, this, [this] { DBMIdSolicitanteExit(); });
    paginas->addTab(sol, QStringLiteral("Solicitante"));
    // Location picture.
    auto *ubi = new QWidget(paginas);
    auto *vu = new QVBoxLayout(ubi);
    IUbicacionTasacion = new QLabel(QStringLiteral("Sin imagen de referencia"), ubi);
    IUbicacionTasacion->setAlignment(Qt::AlignCenter);
    IUbicacionTasacion->setMinimumSize(320, 220);
    IUbicacionTasacion->setFrameShape(QFrame::StyledPanel);
    BCargarUbicacion = boton(ACargarUbicacion, ubi);
    BEliminarUbicacion = boton(AEliminarUbicacion, ubi);
    auto *hu = new QHBoxLayout;
    hu->addWidget(BCargarUbicacion);
    hu->addWidget(BEliminarUbicacion);
    hu->addStretch(1);
    vu->addWidget(IUbicacionTasacion, 1);
    vu->addLayout(hu);
    const int paginaUbicacion = paginas->addTab(ubi, QStringLiteral("Ubicación"));
    connect(paginas, &QTabWidget::currentChanged, this, [this, paginaUbicacion](int i) {
        if (i == paginaUbicacion) MostrarUbicacionTasacion();
    });
    // Values.
    auto *val = new QWidget(paginas);
    auto *fv = new QFormLayout(val);
    EValorTasacion = new QLineEdit(val);
    EValorRapidoTasacion = new QLineEdit(val);
    CBMonedaTasacion = new QComboBox(val);
    DTPFechaTasacion = new QDateEdit(val);
    DTPFechaTasacion->setCalendarPopup(true);
    DBMObsTasacion = new TDBZupelMemo(val);
    fv->addRow(QStringLiteral("Valor de tasación:"), EValorTasacion);
    fv->addRow(QStringLiteral("Valor rápido venta:"), EValorRapidoTasacion);
    fv->addRow(QStringLiteral("Moneda de emisión:"), CBMonedaTasacion);
    fv->addRow(QStringLiteral("Fecha:"), DTPFechaTasacion);
    fv->addRow(QStringLiteral("Comentarios:"), DBMObsTasacion);
    const auto importe = [this](QLineEdit *e, const QString &campo) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
            Currency c;
            if (m_dm->qInmueble->EnEdicion() && LeerImporte(e->text(), c)) m_dm->qInmueble->SetValor(campo, c.ToVariant());
        });
    };
    importe(EValorTasacion, QStringLiteral("valorTasacion"));
    importe(EValorRapidoTasacion, QStringLiteral("valorRapidoTasacion"));
    connect(CBMonedaTasacion, &QComboBox::currentIndexChanged, this, [this] {
        if (m_dm->qInmueble->EnEdicion()) m_dm->qInmueble->SetValor(QStringLiteral("idMonedaTasacion"), CBMonedaTasacion->currentData());
    });
    connect(DTPFechaTasacion, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (m_dm->qInmueble->EnEdicion()) m_dm->qInmueble->SetValor(QStringLiteral("fechaTasacion"), d);
    });
    paginas->addTab(val, QStringLiteral("Valores"));
    v->addWidget(paginas);

    // Comparables.
    auto *comp = new QGroupBox(QStringLiteral("INMUEBLES COMPARABLES"), p);
    auto *hc = new QHBoxLayout(comp);
    DBSortGrid1 = new QTableView(comp);
    DBSortGrid1->setModel(m_dm->qInmueblesComparables);
    DBSortGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBSortGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBSortGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBSortGrid1->horizontalHeader()->setStretchLastSection(true);
    DBSortGrid1->verticalHeader()->hide();
    connect(DBSortGrid1, &QTableView::doubleClicked, this, [this] {
        if (m_modo == u'D') AVerDetallesInmuebleComparableExecute();
        else AModificarInmuebleComparableExecute();
    });
    auto *bc = new QVBoxLayout;
    BAgregarComparable = boton(AAgregarInmuebleComparable, comp);
    BModificarComparable = boton(AModificarInmuebleComparable, comp);
    BEliminarComparable = boton(AEliminarInmuebleComparable, comp);
    for (QToolButton *b : {BAgregarComparable, BModificarComparable, BEliminarComparable}) bc->addWidget(b);
    bc->addStretch(1);
    hc->addWidget(DBSortGrid1, 1);
    hc->addLayout(bc);
    v->addWidget(comp, 1);
    return p;
}

void TFInmuebleABM::PrepararTasacion()
{
    TFilasEnCache *c = m_dm->qInmueblesComparables;
    c->SetColumnas({{QStringLiteral("direccion"), QStringLiteral("Ubicación")},
                    {QStringLiteral("valor"), QStringLiteral("Valor"), [](const QVariant &v) { return FormatearImporte(Currency::FromVariant(v), 2); }}});
    const TRegistro &r = *m_dm->qInmueble;
    const QSignalBlocker b1(CBMonedaTasacion), b2(DTPFechaTasacion);
    CBMonedaTasacion->clear();
    if (DM) {
        DM->AbrirMonedas();
        for (int i = 0; i < DM->qMonedas()->rowCount(); ++i)
            CBMonedaTasacion->addItem(DM->qMonedas()->index(i, 1).data().toString(), DM->qMonedas()->index(i, 0).data());
    }
    CBMonedaTasacion->setCurrentIndex(CBMonedaTasacion->findData(NVL(r.Valor(QStringLiteral("idMonedaTasacion")), -1)));
    const auto importe = [&r](const char *campo) {
        const QVariant v = r.Valor(QLatin1String(campo));
        return v.isNull() ? QString() : FormatearImporte(Currency::FromVariant(v), 2);
    };
    EValorTasacion->setText(importe("valorTasacion"));
    EValorRapidoTasacion->setText(importe("valorRapidoTasacion"));
    DTPFechaTasacion->setDate(NVL(ComoFecha(r.Valor(QStringLiteral("fechaTasacion"))), QDate::currentDate()).toDate());
    DBMObsTasacion->SetCampo(m_dm->qInmueble, QStringLiteral("obsTasacion"));
    const int solicitante = NVL(r.Valor(QStringLiteral("idSolicitanteTasacion")), 0).toInt();
    DBMIdSolicitante->setText(solicitante > 0 ? QString::number(solicitante) : QString());
    if (solicitante > 0) DBMIdSolicitanteExit();
    const bool detalle = m_modo == u'D';
    for (QToolButton *b : {BAgregarComparable, BModificarComparable, BEliminarComparable, BBuscarSolicitante, BCargarUbicacion, BEliminarUbicacion})
        b->setVisible(!detalle);
    ABuscarSolicitante->setEnabled(!detalle);
    DBMIdSolicitante->setReadOnly(detalle);
    DBMObsTasacion->setReadOnly(detalle);
    TBTasacion->setVisible(detalle);
}

void TFInmuebleABM::MostrarSolicitante(const QVariantMap &p)
{
    const auto texto = [&p](const char *c) {
        const QString t = p.value(QLatin1String(c)).toString();
        return p.isEmpty() ? Puntos : t;
    };
    LSolicitanteNombre->setText(texto("Nombre"));
    LSolicitanteDireccion->setText(texto("Direccion"));
    LSolicitanteTelefonos->setText(texto("Telefonos"));
    LSolicitanteMail->setText(texto("email"));
}

namespace {
QVariantMap DatosPersona(const TPersona &p)
{
    return {{QStringLiteral("Nombre"), p.Nombre}, {QStringLiteral("Direccion"), p.Direccion}, {QStringLiteral("Telefonos"), p.Telefonos},
            {QStringLiteral("email"), p.email}};
}
}

void TFInmuebleABM::ABuscarSolicitanteExecute()
{
    if (m_modo == u'D') return;
    TFBuscarPersona b(this);
    b.SetTitulo(QStringLiteral("Buscar Solicitante"));
    b.SetTipoPersona(Sesion::TiposPersona.Todas);
    if (b.exec() != QDialog::Accepted) return;
    m_dm->SetSolicitanteTasacion(b.Persona().idPersona);
    DBMIdSolicitante->setText(QString::number(b.Persona().idPersona));
    MostrarSolicitante(DatosPersona(b.Persona()));
}

void TFInmuebleABM::DBMIdSolicitanteExit()
{
    if (DBMIdSolicitante->text().trimmed().isEmpty()) return;
    TFBuscarPersona b(this);
    b.SetTipoPersona(Sesion::TiposPersona.Todas);
    bool ok = b.BuscarPorId(DBMIdSolicitante->text().trimmed().toInt(), Sesion::TiposPersona.Todas);
    if (!ok && m_modo != u'D') {
        b.SetTitulo(QStringLiteral("Buscar Solicitante"));
        ok = b.exec() == QDialog::Accepted;
    }
    if (!ok) {
        DBMIdSolicitante->clear();
        MostrarSolicitante({});
        return;
    }
    m_dm->SetSolicitanteTasacion(b.Persona().idPersona);
    DBMIdSolicitante->setText(QString::number(b.Persona().idPersona));
    MostrarSolicitante(DatosPersona(b.Persona()));
}

void TFInmuebleABM::MostrarUbicacionTasacion()
{
    IUbicacionTasacion->setPixmap(QPixmap());
    IUbicacionTasacion->setText(QString());
    const QVariant ruta = m_dm->qInmueble->Valor(QStringLiteral("rutaUbicacionTasacion"));
    const QImage imagen = ruta.isNull() ? QImage() : FichaInmueble::CargarImagen(ruta.toString(), m_codigo);
    if (imagen.isNull()) {
        IUbicacionTasacion->setText(QStringLiteral("Sin imágen de ubicación"));
        return;
    }
    IUbicacionTasacion->setPixmap(
        QPixmap::fromImage(imagen.scaled(IUbicacionTasacion->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFInmuebleABM::ACargarUbicacionExecute()
{
    const QString archivo = Mensajes::ElegirArchivo(IServicioMensajes::TTipo::AbrirArchivo, QStringLiteral("Cargar ubicación"), QString(),
                                                    QStringLiteral("Imagenes JPG (*.jpg);;Imagenes JPEG (*.jpeg)"));
    if (archivo.isEmpty()) return;
    try {
        const QImage imagen(archivo);
        if (imagen.isNull()) throw EZupel(QStringLiteral("No se pudo cargar la imagen: : ") + archivo);
        const QString destino = QDir(ImagenesInmueble::CarpetaDeInmueble(m_dm->Codigo()))
                                    .filePath(ImagenesInmueble::ParteSegura(ImagenesInmueble::NombreDeArchivo(archivo)));
        ImagenesInmueble::GuardarReducida(imagen, destino);
        m_dm->qInmueble->SetValor(QStringLiteral("rutaUbicacionTasacion"), QDir::toNativeSeparators(destino));
        MostrarUbicacionTasacion();
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje().startsWith(QStringLiteral("No se pudo cargar la imagen")) ? e.Mensaje()
                                                                                              : QStringLiteral("No se pudo cargar la imagen: : ") + e.Mensaje());
    }
}

void TFInmuebleABM::AEliminarUbicacionExecute()
{
    m_dm->qInmueble->SetValor(QStringLiteral("rutaUbicacionTasacion"), QString());
    MostrarUbicacionTasacion();
}

void TFInmuebleABM::EditarComparable(QChar modo)
{
    TFilasEnCache *c = m_dm->qInmueblesComparables;
    const int fila = modo == u'A' ? -1 : DBSortGrid1->currentIndex().row();
    if (modo != u'A' && (fila < 0 || fila >= c->Filas())) return;
    TFInmuebleComparableABM d(this);
    d.Inicializar(modo, fila < 0 ? QVariantMap() : c->Fila(fila), m_dm->Codigo());
    if (d.exec() != QDialog::Accepted || modo == u'D') return;
    QVariantMap valores = d.Valores();
    const bool alta = modo == u'A';
    valores.insert(alta ? QStringLiteral("fechaAlta") : QStringLiteral("fechaMod"), QDate::currentDate());
    valores.insert(QStringLiteral("idUsuario"), UsuarioActual.idUsuario);
    valores.insert(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    valores.insert(QStringLiteral("estado"), alta ? QStringLiteral("A") : QStringLiteral("M"));
    if (alta) c->Agregar(valores);
    else c->Modificar(fila, valores);
}

void TFInmuebleABM::AAgregarInmuebleComparableExecute()
{
    if (m_dm->qInmueble->Valor(QStringLiteral("idTipoInmueble")).isNull()) {
        MensajeInformacion(QStringLiteral("Por favor seleccione un tipo de inmueble"));
        return;
    }
    EditarComparable(u'A');
}

void TFInmuebleABM::AModificarInmuebleComparableExecute()
{
    if (m_modo != u'D') EditarComparable(u'M');
}

void TFInmuebleABM::AVerDetallesInmuebleComparableExecute()
{
    if (m_modo == u'D') EditarComparable(u'D');
}

void TFInmuebleABM::AEliminarInmuebleComparableExecute()
{
    const int fila = DBSortGrid1->currentIndex().row();
    if (fila < 0 || fila >= m_dm->qInmueblesComparables->Filas()) return;
    if (Mensajes::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la el inmueble comparable seleccionado ?")))
        m_dm->qInmueblesComparables->Eliminar(fila);
}
