/*
 * Lets the user edit the company's data and the system settings in a tabbed dialog and saves them
 * in one transaction. TEnlaceCampos pairs column names with widgets and copies values between them
 * and the maps held by the data module m_dm; locations, logo path and passwords are carried by
 * hand. Inicializar must run after construction, since it creates the m_dm that loading and saving
 * use. On accept the values go from widgets to maps, are checked, confirmed and written, and then
 * the globals are read again.
 */
#include "windows/Parametros.h"
#include "base/Claves.h"
#include "base/Direcciones.h"
#include "base/Fabricante.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "session/AjustesUsuario.h"
#include "db/DM.h"
#include "session/DMParametros.h"
#include "base/Error.h"
#include "net/Ftp.h"
#include "base/Funciones.h"
#include "net/FuncionesRed.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/Mensajes.h"
#include "net/Red.h"
#include "widgets/ZupelFloatEdit.h"
#include "base/Secretos.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// ---- TEnlaceCampos ---------------------------------------------------------

void ElegirPorDato(QComboBox *combo, const QVariant &valor)
{
    // Both sides are compared as trimmed text, so a stored integer 5 matches an item whose data is
    // the string "5 ". The first match wins; a null or unknown value ends at -1, which leaves the
    // combo with nothing chosen.
    int indice = -1;
    if (valor.isValid() && !valor.isNull()) {
        const QString buscado = valor.toString().trimmed();
        for (int i = 0; i < combo->count() && indice < 0; ++i)
            if (combo->itemData(i).toString().trimmed() == buscado) indice = i;
    }
    combo->setCurrentIndex(indice);
}

void TEnlaceCampos::Enlazar(const QString &columna, QObject *control)
{
    m_campos.append({columna, control});
    // A plain text box gets its length limit from the column of m_tabla. A TFloatEdit is left out
    // because its text is a formatted number, not the column's text.
    if (auto *e = qobject_cast<QLineEdit *>(control); e && !qobject_cast<TFloatEdit *>(control)) LimitarTexto(e, m_tabla, columna);
}

QObject *TEnlaceCampos::Control(const QString &columna) const
{
    // A linear search over the few linked fields; if a column was linked twice, the first control
    // is returned.
    for (const auto &c : m_campos)
        if (c.first == columna) return c.second;
    return nullptr;
}

void TEnlaceCampos::Mostrar(const QVariantMap &valores) const
{
    // The order of the casts matters: a TFloatEdit must be tested before QLineEdit, or it would be
    // filled as plain text and lose its "mostrado" mark. A column absent from the map gives an
    // invalid value, which clears text boxes and combos.
    for (const auto &[columna, control] : m_campos) {
        const QVariant v = valores.value(columna);
        if (auto *f = qobject_cast<TFloatEdit *>(control)) {
            f->SetValue(Currency::FromVariant(v).ToDouble());
            f->setProperty("mostrado", f->text());
        } else if (auto *e = qobject_cast<QLineEdit *>(control)) e->setText(ComoTexto(v));
        else if (auto *c = qobject_cast<QCheckBox *>(control)) c->setChecked(ComoBool(v));
        else if (auto *d = qobject_cast<QDoubleSpinBox *>(control)) {
            d->setValue(Currency::FromVariant(v).ToDouble());
            // The value is read back after the spin box has rounded it. With two decimals, a
            // stored 1.2345 shows and is remembered as 1.23, so Tomar can tell an untouched field
            // from an edited one.
            d->setProperty("mostrado", d->value());
        }
        else if (auto *s = qobject_cast<QSpinBox *>(control)) { if (!v.isNull()) s->setValue(v.toInt()); }
        else if (auto *cb = qobject_cast<QComboBox *>(control)) ElegirPorDato(cb, v);
        else if (auto *g = qobject_cast<QButtonGroup *>(control)) {
            // An id without a button, such as the 0 a null converts to when the group has no
            // button 0, leaves the current choice as it was.
            if (QAbstractButton *b = g->button(v.toInt())) b->setChecked(true);
        }
    }
}

void TEnlaceCampos::Tomar(QVariantMap &valores) const
{
    // Writes over the same map that Mostrar read, so columns without a control keep their values.
    // Continuing the example of 1.2345 shown as 1.23, the stored number survives unless the user
    // changes the field; a column missing from the map is written even when untouched.
    for (const auto &[columna, control] : m_campos) {
        if (auto *f = qobject_cast<TFloatEdit *>(control)) {
            // Untouched, a value with more decimals than the field shows is kept as stored.
            if (f->property("mostrado").toString() != f->text() || !valores.contains(columna))
                valores[columna] = f->Importe().ToVariant();
        } else if (auto *e = qobject_cast<QLineEdit *>(control)) valores[columna] = e->text();
        else if (auto *c = qobject_cast<QCheckBox *>(control)) valores[columna] = c->isChecked() ? 1 : 0;
        else if (auto *d = qobject_cast<QDoubleSpinBox *>(control)) {
            // Untouched, a value with more decimals than the field shows is kept as stored.
            if (d->property("mostrado").toDouble() != d->value() || !valores.contains(columna))
                valores[columna] = Currency::FromDouble(d->value()).ToVariant();
        }
        else if (auto *s = qobject_cast<QSpinBox *>(control)) valores[columna] = s->value();
        else if (auto *cb = qobject_cast<QComboBox *>(control)) {
            // Nothing chosen (a value the list does not offer) keeps what is stored.
            if (cb->currentIndex() >= 0) valores[columna] = cb->currentData();
        } else if (auto *g = qobject_cast<QButtonGroup *>(control)) {
            // checkedId is -1 while no button is checked, and then the stored option stays.
            if (g->checkedId() != -1) valores[columna] = g->checkedId();
        }
    }
}

// ---- helpers ---------------------------------------------------------------

namespace {
// A text box; one bound to a column takes what the column holds.
QLineEdit *Texto(int largo = 0)
{
    // Zero means no limit is set here, which suits boxes that get theirs later from
    // TEnlaceCampos::Enlazar or by hand.
    auto *e = new QLineEdit;
    if (largo > 0) LimitarTexto(e, largo);
    return e;
}

QLabel *Nota(const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #555;"));
    return l;
}

const QString SeparadorLineas = QStringLiteral("------------------------------------------------------------");

// As large as its content wants, so that nothing scrolls on a screen with
// room; on a smaller screen the dialog is shrunk to fit and the tabs scroll.
class TDesplazable : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        // Room for the vertical bar is added to the width beforehand, so that its appearance does
        // not force a horizontal one. For contents of 600 x 400, no frame and a bar 16 wide, the
        // hint is 616 x 400.
        if (!widget()) return QScrollArea::sizeHint();
        const int marco = 2 * frameWidth();
        return widget()->sizeHint() + QSize(marco + verticalScrollBar()->sizeHint().width(), marco);
    }
};
}

// A replaceable function, so that a caller can take over the opening of links; AbrirPaginaWeb
// treats a false result as a failure and tells the user.
std::function<bool(const QUrl &)> TFParametros::AbrirEnlace = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

QString TFParametros::WebFabricante() { return Fabricante::UrlWeb(); }
QString TFParametros::EmailFabricante() { return Fabricante::Mail(); }
// The telephone comes from the configuration and defaults to an empty string, which
// LineasErrorServidor leaves out of its contact lines.
QString TFParametros::TelefonoFabricante() { return LeerConfiguracion(Config::Seccion, QStringLiteral("TelefonoFabricante"), QString()); }

void TFParametros::AbrirPaginaWeb(const QString &ruta)
{
    const QString web = WebFabricante().trimmed();
    const QUrl url = Direcciones::UrlSegura(web + ruta, Direcciones::TUso::Web);
    // The tests run left to right, so the link is opened only when there is a base address and the
    // joined URL is valid. All three failures end in the same message.
    if (web.isEmpty() || !url.isValid() || !AbrirEnlace(url))
        MensajeInformacion(QStringLiteral("No fue posible acceder al link relacionado, ")
                           + Fabricante::Indicacion(QStringLiteral("por favor ingrese a %1 para más información")));
}

QStringList TFParametros::LineasErrorServidor(const QString &titulo, const QString &detalle)
{
    QStringList lineas{titulo,
                       QStringLiteral("Asegurese que el Firewall de Windows no esté bloqueando a Varentis."),
                       SeparadorLineas,
                       SeparadorLineas,
                       QStringLiteral("Detalle técnico: ") + detalle,
                       SeparadorLineas};
    // Only the maker's contacts this installation has.
    QStringList contactos;
    for (const QString &c : {WebFabricante(), EmailFabricante(), TelefonoFabricante()})
        if (!c.trimmed().isEmpty()) contactos << c;
    // With no contact at all the closing sentence is dropped too, so the text never announces
    // contacts and then lists none.
    if (!contactos.isEmpty()) lineas << QString() << QStringLiteral("Si el error persiste, por favor comuníquese con Varentis:") << contactos;
    return lineas;
}

// ---- construction ----------------------------------------------------------

TFParametros::TFParametros(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Configuración de Parámetros "));
    SetTitulo(QStringLiteral("Parámetros"));
    auto *l = new QVBoxLayout(Cuerpo());
    PageControl = new QTabWidget;
    // The scroll area wraps the whole tab widget, not the separate pages, so the tab headers
    // scroll along with the contents on a small screen.
    auto *desplazable = new TDesplazable(Cuerpo());
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    desplazable->setWidget(PageControl);
    l->addWidget(desplazable);
    // The order of these two calls fixes the tab order, and Inicializar relies on it when it
    // selects index 0. Combos and fields stay empty until then.
    CrearSolapaMiEmpresa();
    CrearSolapaSistema();
}

TFParametros::~TFParametros() = default;

void TFParametros::CrearSolapaMiEmpresa()
{
    // Builds the company page and links its fields to m_enlaceEmpresa. The country, province and
    // locality combos are not linked, because their lists depend on one another; CargarUbicacion
    // fills them and TomarValores reads them.
    TSMiEmpresa = new QWidget;
    auto *fila = new QHBoxLayout(TSMiEmpresa);
    auto *form = new QFormLayout;
    ENombre = Texto();
    EDireccion = Texto();
    CBPais = new QComboBox;
    CBProvincia = new QComboBox;
    CBLocalidad = new QComboBox;
    BNuevaProvincia = new QToolButton;
    BNuevaProvincia->setText(QStringLiteral("+"));
    BNuevaLocalidad = new QToolButton;
    BNuevaLocalidad->setText(QStringLiteral("+"));
    ECodPostal = Texto();
    ETelefonos = Texto();
    EFax = Texto();
    EEmail = Texto();
    ECuit = Texto();
    CBCondIva = new QComboBox;
    EWeb = Texto();
    EHorarios = Texto();
    EDias = Texto();
    EIngBrutos = Texto();
    EInicioActividad = Texto();
    auto conBoton = [](QWidget *w, QWidget *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(w, 1);
        h->addWidget(b);
        return h;
    };
    form->addRow(QStringLiteral("Nombre:"), ENombre);
    form->addRow(QStringLiteral("Dirección:"), EDireccion);
    form->addRow(QStringLiteral("País:"), CBPais);
    form->addRow(QStringLiteral("Provincia:"), conBoton(CBProvincia, BNuevaProvincia));
    form->addRow(QStringLiteral("Localidad:"), conBoton(CBLocalidad, BNuevaLocalidad));
    form->addRow(QStringLiteral("Cod. Postal:"), ECodPostal);
    form->addRow(QStringLiteral("Teléfonos:"), ETelefonos);
    form->addRow(QStringLiteral("Fax:"), EFax);
    form->addRow(QStringLiteral("E-mail:"), EEmail);
    form->addRow(QStringLiteral("CUIT:"), ECuit);
    form->addRow(QStringLiteral("Cond. I.V.A:"), CBCondIva);
    form->addRow(QStringLiteral("Web:"), EWeb);
    form->addRow(QStringLiteral("Horarios de Atención:"), EHorarios);
    form->addRow(QStringLiteral("Días de Atención:"), EDias);
    form->addRow(QStringLiteral("Ing Brutos:"), EIngBrutos);
    form->addRow(QStringLiteral("Ini. Actividad:"), EInicioActividad);
    fila->addLayout(form, 3);
    fila->addWidget(CrearLogo(), 2);
    PageControl->addTab(TSMiEmpresa, QStringLiteral("Mi Inmobiliaria"));

    // The names are keys of a QVariantMap, where upper and lower case count: they must be spelled
    // as in m_dm->qEmpresa, or the field would show empty and be saved under a second key.
    const std::pair<const char *, QLineEdit *> textos[] = {
        {"Nombre", ENombre}, {"direccion", EDireccion}, {"codPostal", ECodPostal}, {"telefonos", ETelefonos},
        {"fax", EFax}, {"email", EEmail}, {"CUIT", ECuit}, {"web", EWeb}, {"horarios", EHorarios}, {"dias", EDias},
        {"ingBrutos", EIngBrutos}, {"inicioActividad", EInicioActividad}};
    for (const auto &[columna, control] : textos) m_enlaceEmpresa.Enlazar(QString::fromLatin1(columna), control);
    m_enlaceEmpresa.Enlazar(QStringLiteral("idcondIva"), CBCondIva);

    // The activated signal comes only from a choice by the user, so filling or selecting from code
    // does not set off this cascade. A new country has no province chosen yet, hence the -1 that
    // empties the localities.
    connect(CBPais, &QComboBox::activated, this, [this] {
        LlenarProvincias(CBPais->currentData().toInt());
        LlenarLocalidades(-1);
    });
    connect(CBProvincia, &QComboBox::activated, this, [this] { LlenarLocalidades(CBProvincia->currentData().toInt()); });
    connect(BNuevaProvincia, &QToolButton::clicked, this, [this] { ANuevaProvinciaExecute(); });
    connect(BNuevaLocalidad, &QToolButton::clicked, this, [this] { ANuevaLocalidadExecute(); });
}

QWidget *TFParametros::CrearLogo()
{
    auto *caja = new QWidget;
    auto *v = new QVBoxLayout(caja);
    ImgLogo = new QLabel;
    // 491 x 188 halves to 245.5 x 94, with the width rounded up.
    ImgLogo->setFixedSize(246, 94); // half of the size the receipts print
    ImgLogo->setFrameShape(QFrame::Box);
    ImgLogo->setAlignment(Qt::AlignCenter);
    ImgLogo->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the mouse release is caught in eventFilter, which opens
    // the same file choice as the "Cargar" button.
    ImgLogo->installEventFilter(this);
    BCargarLogo = new QPushButton(QStringLiteral("Cargar"));
    BQuitarLogo = new QPushButton(QStringLiteral("Quitar"));
    BQuitarLogo->setEnabled(false);
    BEjemploLogo = new QPushButton(QStringLiteral(" ver ejemplo "));
    BEjemploLogo->setFlat(true);
    BSincronizarLogo = new QPushButton(QStringLiteral("Sincronizar Logo con otras PCs"));
    PBLogo = new QProgressBar;
    // The gauge works in percent, which is what the progress callback of ASincronizarLogoExecute
    // computes.
    PBLogo->setRange(0, 100);
    PBLogo->setVisible(false);
    auto *botones = new QHBoxLayout;
    botones->addWidget(BCargarLogo);
    botones->addWidget(BQuitarLogo);
    botones->addWidget(BEjemploLogo);
    v->addWidget(new QLabel(QStringLiteral("(Vista en miniatura)")));
    v->addWidget(ImgLogo);
    v->addLayout(botones);
    v->addWidget(Nota(QStringLiteral("(Tamaño correcto 491px x 188px)")));
    v->addWidget(Nota(QStringLiteral("Nota: Este logo será utilizado en la impresión de recibos.")));
    v->addWidget(BSincronizarLogo);
    v->addWidget(PBLogo);
    v->addStretch(1);
    connect(BCargarLogo, &QPushButton::clicked, this, [this] { ACargarLogoExecute(); });
    connect(BQuitarLogo, &QPushButton::clicked, this, [this] { AQuitarLogoExecute(); });
    connect(BEjemploLogo, &QPushButton::clicked, this, [] { AbrirPaginaWeb(QStringLiteral("/Ayuda/Imagenes/LogoEjemplo.jpg")); });
    connect(BSincronizarLogo, &QPushButton::clicked, this, [this] { ASincronizarLogoExecute(); });
    return caja;
}

void TFParametros::CrearSolapaSistema()
{
    // Builds the system page and links its fields to m_enlaceParametros, apart from the two
    // passwords and the agent telephone, which are loaded and saved separately. LayoutSistema is
    // kept as a member, so further groups can be added below these.
    TSSistema = new QWidget;
    LayoutSistema = new QVBoxLayout(TSSistema);

    ERutaInstalacion = Texto();
    auto *instalacion = new QGroupBox(QStringLiteral("Instalación"));
    auto *fi = new QFormLayout(instalacion);
    fi->addRow(QStringLiteral("Ruta Instalación:"), ERutaInstalacion);

    ERutaBackup = Texto();
    auto *backup = new QGroupBox(QStringLiteral("Resguardo de Datos (Backup)"));
    auto *fb = new QFormLayout(backup);
    fb->addRow(QStringLiteral("Ruta Backup:"), ERutaBackup);
    auto *opciones = new QGroupBox(QStringLiteral("Opciones"));
    auto *vo = new QVBoxLayout(opciones);
    // A button group is not a widget and no layout takes ownership of it, so the dialog is its
    // parent.
    RGOpcionBackup = new QButtonGroup(this);
    const QString textos[] = {
        QStringLiteral("Generar Backups automáticamente al cerrar el sistema (Recomendado)."),
        QStringLiteral("Generar Backups con recordatorios personalizados."),
        QStringLiteral("No generar Backups automáticos, el usuario será el responsable de realizarlos manualmente.")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(textos[i]);
        // The button ids are the values stored in opcionBackup: the first option is 1 and the last
        // 3. Reordering the texts would change the meaning of settings already saved.
        RGOpcionBackup->addButton(r, i + 1);
        vo->addWidget(r);
    }
    fb->addRow(opciones);

    // Where the backups and the logo go by FTP, and the mail server.
    auto *servidores = new QGroupBox(QStringLiteral("Servidores (FTP y correo)"));
    auto *fs = new QFormLayout(servidores);
    EFtpHost = Texto();
    EFtpUser = Texto();
    // Not linked to a column, so the length limit has to be given here.
    EFtpPassword = Texto(100);
    ERutaBackupRemoto = Texto();
    ESmtpServer = Texto();
    ESmtpUser = Texto();
    ESmtpPassword = Texto(100);
    BQuitarClaveFtp = new QToolButton;
    BQuitarClaveSmtp = new QToolButton;
    auto clave = [](QLineEdit *e, QToolButton *b) {
        e->setEchoMode(QLineEdit::Password);
        b->setText(QStringLiteral("Quitar"));
        auto *h = new QHBoxLayout;
        h->addWidget(e, 1);
        h->addWidget(b);
        return h;
    };
    // Built in all cases; Inicializar decides from the configuration whether it is seen.
    LSinTls = Nota(QStringLiteral("Atención: «PermitirSinTls» está activado en la configuración. Las contraseñas del FTP "
                                  "y del correo pueden viajar sin cifrar a un servidor que no ofrezca TLS."));
    LSinTls->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    fs->addRow(LSinTls);
    fs->addRow(QStringLiteral("Servidor FTP:"), EFtpHost);
    fs->addRow(QStringLiteral("Usuario FTP:"), EFtpUser);
    fs->addRow(QStringLiteral("Contraseña FTP:"), clave(EFtpPassword, BQuitarClaveFtp));
    fs->addRow(QStringLiteral("Carpeta remota de Backups:"), ERutaBackupRemoto);
    fs->addRow(QStringLiteral("Servidor SMTP:"), ESmtpServer);
    fs->addRow(QStringLiteral("Usuario SMTP:"), ESmtpUser);
    fs->addRow(QStringLiteral("Contraseña SMTP:"), clave(ESmtpPassword, BQuitarClaveSmtp));
    // Pressing the button only sets a flag and empties the field; the stored password is untouched
    // until the dialog is accepted. A password typed afterwards takes precedence over the flag in
    // TomarValores.
    connect(BQuitarClaveFtp, &QToolButton::clicked, this, [this] {
        m_quitarClaveFtp = true;
        PrepararClave(EFtpPassword, BQuitarClaveFtp, false);
    });
    connect(BQuitarClaveSmtp, &QToolButton::clicked, this, [this] {
        m_quitarClaveSmtp = true;
        PrepararClave(ESmtpPassword, BQuitarClaveSmtp, false);
    });

    LayoutSistema->addWidget(instalacion);
    LayoutSistema->addWidget(backup);
    LayoutSistema->addWidget(servidores);
    PageControl->addTab(TSSistema, QStringLiteral("Sistema"));

    m_enlaceParametros.Enlazar(QStringLiteral("rutaInstalacion"), ERutaInstalacion);
    m_enlaceParametros.Enlazar(QStringLiteral("rutaBackup"), ERutaBackup);
    // The group is linked as one control, and TEnlaceCampos reads and writes the id of its checked
    // button.
    m_enlaceParametros.Enlazar(QStringLiteral("opcionBackup"), RGOpcionBackup);
    m_enlaceParametros.Enlazar(QStringLiteral("ftpHost"), EFtpHost);
    m_enlaceParametros.Enlazar(QStringLiteral("ftpUser"), EFtpUser);
    m_enlaceParametros.Enlazar(QStringLiteral("rutaBackupRemoto"), ERutaBackupRemoto);
    m_enlaceParametros.Enlazar(QStringLiteral("smtpServer"), ESmtpServer);
    m_enlaceParametros.Enlazar(QStringLiteral("smtpUser"), ESmtpUser);

    // The second layout of property sheets and appraisals prints the agency's
    // own letterhead; the agent telephone belongs to the logged-in user.
    auto *membrete = new QGroupBox(QStringLiteral("Membrete de fichas y tasaciones (formato 2)"));
    auto *fm = new QFormLayout(membrete);
    EMembreteRutaLogo = Texto();
    EMembreteNombre = Texto();
    EMembreteSubtitulo = Texto();
    EMembreteTasador = Texto();
    ETelefonoAgente = Texto();
    // This value lives in Usuarios, not in the settings row, so its limit is set by hand and the
    // field stays out of m_enlaceParametros.
    LimitarTexto(ETelefonoAgente, QStringLiteral("Usuarios"), QStringLiteral("telefonoAgente"));
    fm->addRow(QStringLiteral("Imagen del membrete:"), EMembreteRutaLogo);
    fm->addRow(QStringLiteral("Nombre:"), EMembreteNombre);
    fm->addRow(QStringLiteral("Subtítulo:"), EMembreteSubtitulo);
    fm->addRow(QStringLiteral("Tasador/a:"), EMembreteTasador);
    fm->addRow(QStringLiteral("Mi teléfono de agente:"), ETelefonoAgente);
    LayoutSistema->addWidget(membrete);
    m_enlaceParametros.Enlazar(QStringLiteral("membreteRutaLogo"), EMembreteRutaLogo);
    m_enlaceParametros.Enlazar(QStringLiteral("membreteNombre"), EMembreteNombre);
    m_enlaceParametros.Enlazar(QStringLiteral("membreteSubtitulo"), EMembreteSubtitulo);
    m_enlaceParametros.Enlazar(QStringLiteral("membreteTasador"), EMembreteTasador);
}

// ---- creation step ---------------------------------------------------------

std::unique_ptr<TFDMParametros> TFParametros::CrearDataModule() { return std::make_unique<TFDMParametros>(); }

void TFParametros::Inicializar()
{
    // A new data module is read on each call, and the widgets are then filled from its maps.
    // Whatever was typed into the linked fields before is replaced.
    m_dm = CrearDataModule();
    m_dm->Abrir();
    CBCondIva->clear();
    // The list must be filled before Mostrar runs, because the stored code is selected by
    // searching the existing items.
    for (const auto &[codigo, descripcion] : m_dm->qCondIva) CBCondIva->addItem(descripcion, codigo);
    m_enlaceEmpresa.Mostrar(m_dm->qEmpresa);
    m_enlaceParametros.Mostrar(m_dm->qParametros);
    // Belongs to the logged-in user, so it is read by user id instead of from the company
    // settings.
    ETelefonoAgente->setText(TelefonoAgente(UsuarioActual.idUsuario));
    CargarUbicacion();
    PrepararClave(EFtpPassword, BQuitarClaveFtp, m_dm->HayClaveFtp());
    PrepararClave(ESmtpPassword, BQuitarClaveSmtp, m_dm->HayClaveSmtp());
    LSinTls->setVisible(Config::PermitirSinTls());
    // Both are optional functions; without one, its "+" button would do nothing, so it is hidden.
    BNuevaProvincia->setVisible(bool(AgregarProvincia));
    BNuevaLocalidad->setVisible(bool(AgregarLocalidad));
    PageControl->setCurrentIndex(0);
    CargarVistaLogo();
}

// Shows by placeholder whether a password is stored. "Quitar" is enabled only when there is one,
// and the handlers of those buttons call this with false to show the pending removal.
void TFParametros::PrepararClave(QLineEdit *campo, QToolButton *quitar, bool hayClave)
{
    // The stored secret is never put back into the field.
    campo->clear();
    campo->setPlaceholderText(hayClave ? QStringLiteral("(guardada; escriba otra para cambiarla)") : QStringLiteral("(sin contraseña)"));
    quitar->setEnabled(hayClave);
}

void TFParametros::CargarUbicacion()
{
    // Goes from the top level down: each list has to be filled for the choice above it before its
    // own stored id can be found. If the stored province is not in the list, the index is -1 and
    // the localities are left empty.
    CBPais->clear();
    // In these query models column 1 is the name shown and column 0 the id kept as item data.
    if (DM)
        for (int r = 0; r < DM->qPaises()->rowCount(); ++r)
            CBPais->addItem(DM->qPaises()->index(r, 1).data().toString(), DM->qPaises()->index(r, 0).data());
    ElegirPorDato(CBPais, m_dm->qEmpresa.value(QStringLiteral("idPais")));
    LlenarProvincias(CBPais->currentIndex() >= 0 ? CBPais->currentData().toInt() : -1);
    ElegirPorDato(CBProvincia, m_dm->qEmpresa.value(QStringLiteral("idProvincia")));
    LlenarLocalidades(CBProvincia->currentIndex() >= 0 ? CBProvincia->currentData().toInt() : -1);
    ElegirPorDato(CBLocalidad, m_dm->qEmpresa.value(QStringLiteral("idLocalidad")));
}

void TFParametros::LlenarProvincias(int idPais)
{
    // A negative id means that no country is chosen and leaves the list empty.
    CBProvincia->clear();
    if (DM && idPais >= 0) {
        DM->AbrirProvincias(idPais);
        for (int r = 0; r < DM->qProvincias()->rowCount(); ++r)
            CBProvincia->addItem(DM->qProvincias()->index(r, 1).data().toString(), DM->qProvincias()->index(r, 0).data());
    }
    // A combo selects its first item by itself when it is filled. Clearing that keeps an unchosen
    // province from being saved as if the user had picked it.
    CBProvincia->setCurrentIndex(-1);
}

void TFParametros::LlenarLocalidades(int idProvincia)
{
    CBLocalidad->clear();
    if (DM && idProvincia >= 0) {
        DM->AbrirLocalidades(idProvincia);
        for (int r = 0; r < DM->qLocalidades()->rowCount(); ++r)
            CBLocalidad->addItem(DM->qLocalidades()->index(r, 1).data().toString(), DM->qLocalidades()->index(r, 0).data());
    }
    // As with the provinces, nothing may appear chosen until the user or ElegirPorDato selects it.
    CBLocalidad->setCurrentIndex(-1);
}

// ---- tabs ------------------------------------------------------------------

void TFParametros::MostrarSolapas(bool miEmpresa, bool sistema)
{
    // Only remembers the choice; showEvent applies it, so a call made while the dialog is open has
    // no effect until it is shown again.
    MostrarMiEmpresa = miEmpresa;
    MostrarSistema = sistema;
}

void TFParametros::SetSolapaVisible(QWidget *pagina, bool visible)
{
    // Hiding keeps the page and its index. The fields of a hidden page are therefore still loaded,
    // checked and saved with the rest.
    PageControl->setTabVisible(PageControl->indexOf(pagina), visible);
}

void TFParametros::AplicarSolapas()
{
    SetSolapaVisible(TSMiEmpresa, MostrarMiEmpresa);
    SetSolapaVisible(TSSistema, MostrarSistema);
}

void TFParametros::showEvent(QShowEvent *e)
{
    TFDialogoBaseMDI::showEvent(e);
    // Spontaneous events come from the window system, not from a show call in the program.
    if (e->spontaneous()) return; // restored from the task bar: stay where the user was
    AplicarSolapas();
    // The first visible tab is the one shown.
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->isTabVisible(i)) {
            // The tab changes only if the current one has been hidden; otherwise the page selected
            // earlier stays.
            if (!PageControl->isTabVisible(PageControl->currentIndex())) PageControl->setCurrentIndex(i);
            break;
        }
    // When the company page is visible it takes priority over the tab found above.
    if (MostrarMiEmpresa) {
        PageControl->setCurrentWidget(TSMiEmpresa);
        ENombre->setFocus();
    }
}

// ---- locations -------------------------------------------------------------

void TFParametros::ANuevaProvinciaExecute()
{
    if (!AgregarProvincia) return;
    const int idPais = CBPais->currentIndex() >= 0 ? CBPais->currentData().toInt() : -1;
    const int id = AgregarProvincia(idPais);
    // A negative id means that no province was added, and the combos stay as they were.
    if (id < 0) return;
    // The list is read again so that it contains the new row; only then can its id be selected.
    // The localities follow, since the province has changed.
    LlenarProvincias(idPais);
    ElegirPorDato(CBProvincia, id);
    LlenarLocalidades(id);
}

void TFParametros::ANuevaLocalidadExecute()
{
    if (!AgregarLocalidad) return;
    if (!Confirmar(QStringLiteral("Se aseguró que la localidad no esté ya cargada ?"))) return;
    // -1 tells the function that no province is chosen.
    const int idProvincia = CBProvincia->currentIndex() >= 0 ? CBProvincia->currentData().toInt() : -1;
    const int id = AgregarLocalidad(idProvincia);
    if (id < 0) return;
    // The province stays the same, so only this list is refilled before the new locality is
    // selected.
    LlenarLocalidades(idProvincia);
    ElegirPorDato(CBLocalidad, id);
}

// ---- logo ------------------------------------------------------------------

bool TFParametros::eventFilter(QObject *objeto, QEvent *evento)
{
    // The release is consumed, so the label does not process it further; other events go to the
    // base class.
    if (objeto == ImgLogo && evento->type() == QEvent::MouseButtonRelease) {
        ACargarLogoExecute();
        return true;
    }
    return TFDialogoBaseMDI::eventFilter(objeto, evento);
}

bool TFParametros::MostrarImagen(const QString &archivo)
{
    QPixmap p;
    // The picture is replaced only after a successful load, so a bad file leaves the previous one
    // visible. Scaling keeps the proportions: a 1000 x 1000 image becomes 94 x 94 inside the 246 x
    // 94 box.
    if (!p.load(archivo)) return false;
    ImgLogo->setPixmap(p.scaled(ImgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void TFParametros::CargarVistaLogo()
{
    // The stored path is kept even if the file is not on this computer, so saving without touching
    // the logo does not lose it.
    m_rutaLogo = m_dm->qEmpresa.value(QStringLiteral("rutalogo")).toString();
    ImgLogo->clear();
    BQuitarLogo->setEnabled(false);
    if (m_rutaLogo.trimmed().isEmpty()) return;
    if (QFileInfo::exists(m_rutaLogo)) {
        MostrarImagen(m_rutaLogo);
        // Depends on the file being there, not on its being readable as an image.
        BQuitarLogo->setEnabled(true);
        return;
    }
    // Not on this computer: the copy another computer published.
    if (Config::UrlServidorImagenes().isEmpty() || !EmpresaActual()) return;
    try {
        QByteArray datos;
        // Only a 200 reply is decoded, and only as JPEG; other answers leave the box empty without
        // a message, because the preview is not needed for editing.
        if (DescargarURL(EmpresaActual()->UrlLogo(), datos) == 200) {
            QPixmap p;
            if (p.loadFromData(datos, "JPG")) ImgLogo->setPixmap(p.scaled(ImgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    } catch (const EZupel &) {
        // No picture, as when the server has none.
    }
}

void TFParametros::ACargarLogoExecute()
{
    const QString archivo = Mensajes::ElegirArchivo(IServicioMensajes::TTipo::AbrirArchivo, QStringLiteral("Logo"), QString(),
                                                    QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;"
                                                                   "JPEG Image File (*.jpeg)"));
    if (archivo.isEmpty()) return;
    if (!MostrarImagen(archivo)) {
        MensajeAdvertencia(QStringLiteral("No se pudo leer la imagen «%1».").arg(archivo));
        return;
    }
    // Reached only after the image has loaded. What is remembered is the path, not the picture,
    // and it is written to the database when the dialog is accepted.
    m_rutaLogo = archivo;
    BQuitarLogo->setEnabled(true);
}

void TFParametros::AQuitarLogoExecute()
{
    ImgLogo->clear();
    // The empty path is what TomarValores later stores; neither the file nor the published copy is
    // deleted.
    m_rutaLogo.clear();
    BQuitarLogo->setEnabled(false);
}

void TFParametros::ASincronizarLogoExecute()
{
    // Disabled during the transfer so that a second click cannot start another one.
    BSincronizarLogo->setEnabled(false);
    PBLogo->setValue(0);
    PBLogo->setVisible(true);
    // Takes the host, user and password from the settings in memory, not from the fields of this
    // dialog: newly typed values count only once saved. The logo path, in contrast, is the one
    // currently chosen here.
    Ftp::TServidor servidor{ParametrosEmpresa.ftpHost, ParametrosEmpresa.ftpUser, {}};
    const QString carpeta = QStringLiteral("public_html/Varentis/ImagenesEmpresas/") + QString::number(UsuarioActual.idEmpresa);
    Ftp::TOpciones opciones;
    Ftp::TResultado r;
    // Decrypting the password is inside the try as well, so its failure is reported in the same
    // way as a failed connection.
    try {
        servidor.clave = Claves::DescifrarSecreto(ParametrosEmpresa.ftpPassword);
        Red::EsperarSinBloquear([&] { r = Ftp::Conectar(servidor, carpeta, opciones); });
    } catch (const EZupel &e) {
        r.error = e.Mensaje();
    }
    if (!r.ok) {
        MostrarErrores(LineasErrorServidor(QStringLiteral("Ocurrió un error al conectar con el servidor:"), r.error));
    } else if (m_rutaLogo.trimmed().isEmpty() || !QFileInfo(m_rutaLogo).isFile()) {
        MensajeInformacion(QStringLiteral("La imagen a sincronizar no existe en esta computadora."));
    } else {
        // The transfer must start within five seconds; the gauge follows it.
        opciones.msSinArranque = 5000;
        QPointer<QProgressBar> gauge = PBLogo;
        // The callback may run outside the interface thread, so the value is queued to the thread
        // of the bar, and the QPointer is tested again there in case the bar has gone. 300 of 1200
        // bytes gives 25; an unknown total of 0 gives 0.
        opciones.progreso = [gauge](qint64 enviados, qint64 total) {
            const int porcentaje = total > 0 ? int(qRound(100.0 * double(enviados) / double(total))) : 0;
            QMetaObject::invokeMethod(gauge, [gauge, porcentaje] { if (gauge) gauge->setValue(porcentaje); }, Qt::QueuedConnection);
        };
        // A copy, so the upload keeps using one path even if m_rutaLogo changes meanwhile.
        const QString archivo = m_rutaLogo;
        Red::EsperarSinBloquear([&] {
            r = Ftp::Subir(servidor, archivo, carpeta + QStringLiteral("/Logo"), QFileInfo(archivo).fileName(), opciones);
        });
        if (r.ok) MensajeInformacion(QStringLiteral("¡El logo ha sido sincronizado correctamente!"));
        else MostrarErrores(LineasErrorServidor(QStringLiteral("Ocurrió un error al sincronizar el logo:"), r.error));
    }
    // The error branches above also arrive here, so the button works again after a reported
    // failure.
    PBLogo->setValue(0);
    PBLogo->setVisible(false);
    BSincronizarLogo->setEnabled(true);
}

// ---- save ------------------------------------------------------------------

void TFParametros::TomarValores()
{
    // Moves the widgets' contents into the maps of m_dm; the database is not touched until
    // Guardar. The location, logo and password values follow by hand because no link covers them.
    m_enlaceEmpresa.Tomar(m_dm->qEmpresa);
    m_enlaceParametros.Tomar(m_dm->qParametros);
    auto id = [](QComboBox *c, const QVariant &actual) { return c->currentIndex() >= 0 ? c->currentData() : actual; };
    // A country without a chosen province (or a province without a locality)
    // leaves the lower level empty.
    QVariantMap &e = m_dm->qEmpresa;
    // With no country chosen the stored id stays, whereas the two levels below become a null
    // integer.
    e[QStringLiteral("idPais")] = id(CBPais, e.value(QStringLiteral("idPais")));
    e[QStringLiteral("idProvincia")] = CBProvincia->currentIndex() >= 0 ? CBProvincia->currentData() : QVariant(QMetaType(QMetaType::Int));
    e[QStringLiteral("idLocalidad")] = CBLocalidad->currentIndex() >= 0 ? CBLocalidad->currentData() : QVariant(QMetaType(QMetaType::Int));
    e[QStringLiteral("rutalogo")] = m_rutaLogo;
    // Gives three distinct answers: the typed text for a new password, an empty string when
    // "Quitar" was pressed, and no value when the field was left alone. The last one matters
    // because the field never shows the stored password, so an empty box does not mean removal.
    auto clave = [](QLineEdit *campo, bool quitar) -> std::optional<QString> {
        if (!campo->text().isEmpty()) return campo->text();
        if (quitar) return QString();
        return std::nullopt;
    };
    m_dm->nuevaClaveFtp = clave(EFtpPassword, m_quitarClaveFtp);
    m_dm->nuevaClaveSmtp = clave(ESmtpPassword, m_quitarClaveSmtp);
}

void TFParametros::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    TomarValores();
    // Must follow TomarValores, since the data module checks its own maps and knows nothing of the
    // widgets.
    QStringList errores = m_dm->GetErrores();
    try {
        errores += GetErroresProyecto();
    } catch (...) {
        // A failing check of the subclass counts as no lines.
    }
    // Confirmation is asked only when there were no errors to show; in both cases stopping here
    // keeps the dialog open with what was typed.
    if (MostrarErrores(errores) || !ConfirmarGuardado()) return;
    // The settings, the user's telephone and the subclass's own data are written in the same
    // transaction. When it reports failure the dialog stays open.
    if (!GuardarEnTransaccion([this] {
            m_dm->Guardar();
            GuardarTelefonoAgente(UsuarioActual.idUsuario, ETelefonoAgente->text().trimmed());
            GuardarProyecto();
        }))
        return;
    // Refreshes the values the rest of the program holds in memory. The save is already complete
    // at this point, so a failed reading only warns and the dialog still closes as accepted.
    try {
        if (DM) InicializarGlobales();
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("Los datos se guardaron, pero no se pudieron volver a leer:\r") + e.Mensaje());
    }
    accept();
}
