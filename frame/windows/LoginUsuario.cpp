/*
 * Asks for e-mail and password, has TDM_Login check them, and closes as accepted once the session
 * is ready. Inicializar fills the fields after construction, and showEvent picks the focus from
 * what it left there. Buttons act through their actions, whose enabled state carries the limits of
 * the connected database. A successful login runs in a fixed order: replacement of a temporary
 * password, saved credentials, menu rights, globals, colours, accept. MEPassword is the shared
 * state of these steps: what it holds at the end is what gets remembered.
 */
#include "windows/LoginUsuario.h"
#include "widgets/Colocacion.h"
#include "widgets/AccesosMenu.h"
#include "windows/AvisoMantenimientoServer.h"
#include "widgets/ControlSkin.h"
#include "windows/CambioClave.h"
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "windows/CrearCuenta.h"
#include "db/DM.h"
#include "base/Error.h"
#include "widgets/FormBase.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "windows/RecuperarPassword.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The banner across the top, drawn by the program.
QPixmap Banner(int ancho, int alto)
{
    QPixmap p(ancho, alto);
    QPainter g(&p);
    QLinearGradient fondo(0, 0, ancho, alto);
    fondo.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    fondo.setColorAt(1, QColor(0x3c, 0x78, 0xb4));
    // A new QPixmap has undefined content, so the gradient has to cover all of it before any text
    // is drawn.
    g.fillRect(p.rect(), fondo);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPointSize(22);
    f.setBold(true);
    g.setFont(f);
    // With the 500 by 90 banner the title is centred in the top 72 pixels, around y = 36, and the
    // smaller line below occupies y = 60 to 80.
    g.drawText(QRect(20, 0, ancho - 40, alto - 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varentis"));
    f.setPointSize(9);
    f.setBold(false);
    g.setFont(f);
    g.drawText(QRect(22, alto - 30, ancho - 40, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Software para inmobiliarias"));
    return p;
}
}

TFLoginUsuario::TFLoginUsuario(QWidget *parent, const QString &modulo)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_dm(std::make_unique<TDM_Login>(modulo))
{
    // The data module calls this back during its work; true means the notice was accepted.
    // Capturing this is sound because the dialog owns the module.
    m_dm->AvisoMantenimiento = [this] {
        TFAvisoMantenimientoServer aviso(this);
        aviso.Inicializar();
        return aviso.exec() == QDialog::Accepted;
    };
    setFixedSize(500, 302);
    setModal(true);
    setWindowTitle(QStringLiteral("Varentis"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 12);
    auto *banner = new QLabel(this);
    banner->setPixmap(Banner(500, 90));
    raiz->addWidget(banner);
    ICruz1 = new QToolButton(banner);
    ICruz1->setText(QStringLiteral("✕"));
    ICruz1->setAutoRaise(true);
    {
        // Palette and font rather than a style sheet: it is on the start's path.
        QPalette p = ICruz1->palette();
        p.setColor(QPalette::ButtonText, Qt::white);
        ICruz1->setPalette(p);
        QFont f = ICruz1->font();
        f.setBold(true);
        ICruz1->setFont(f);
    }
    // The coordinates are those of the banner, the button's parent: 470 + 26 = 496 leaves 4 pixels
    // to the right edge of the 500.
    ICruz1->setGeometry(470, 4, 26, 22);

    auto *form = new QFormLayout;
    form->setContentsMargins(60, 8, 60, 0);
    MEUsuario = new QLineEdit(this);
    MEPassword = new QLineEdit(this);
    MEPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("E-mail:"), MEUsuario);
    form->addRow(QStringLiteral("Contraseña:"), MEPassword);
    CBRecordar = new QCheckBox(QStringLiteral("recordar mis credenciales"), this);
    CBRecordar->setChecked(true);
    form->addRow(QString(), CBRecordar);
    raiz->addLayout(form);

    ALoguearse = new QAction(QStringLiteral("Entrar"), this);
    ACrearCuenta = new QAction(QStringLiteral("Crear nueva cuenta"), this);
    ARecuperar = new QAction(QStringLiteral("Olvidé mi contraseña"), this);
    ACerrar = new QAction(QStringLiteral("Cerrar"), this);
    ACerrar->setShortcut(Qt::Key_Escape);
    ACerrar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut works only when its action belongs to a widget. Added here, Esc goes through
    // ACerrarExecute while the focus is on the dialog or one of its children.
    addAction(ACerrar);
    BEntrar = new QPushButton(ALoguearse->text(), this);
    // Enter in a field presses this button. The other two give up autoDefault, or they would take
    // over Enter when they have the focus.
    BEntrar->setDefault(true);
    BCrearCuenta = new QPushButton(ACrearCuenta->text(), this);
    BCrearCuenta->setAutoDefault(false);
    BRecuperar = new QPushButton(ARecuperar->text(), this);
    BRecuperar->setAutoDefault(false);
    BRecuperar->setFlat(true);
    auto *botones = new QHBoxLayout;
    botones->setContentsMargins(60, 4, 60, 0);
    botones->addWidget(BCrearCuenta);
    botones->addStretch(1);
    botones->addWidget(BEntrar);
    raiz->addLayout(botones);
    auto *fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(BRecuperar);
    fila->addStretch(1);
    raiz->addLayout(fila);
    raiz->addStretch(1);

    connect(BEntrar, &QPushButton::clicked, ALoguearse, &QAction::trigger);
    connect(BCrearCuenta, &QPushButton::clicked, ACrearCuenta, &QAction::trigger);
    connect(BRecuperar, &QPushButton::clicked, ARecuperar, &QAction::trigger);
    // HabilitarCrearCuenta sets the actions and not the buttons, so the buttons copy the state
    // whenever an action changes.
    connect(ACrearCuenta, &QAction::changed, this, [this] { BCrearCuenta->setEnabled(ACrearCuenta->isEnabled()); });
    connect(ARecuperar, &QAction::changed, this, [this] { BRecuperar->setEnabled(ARecuperar->isEnabled()); });
    connect(ALoguearse, &QAction::triggered, this, [this] { ALoguearseExecute(); });
    connect(ACrearCuenta, &QAction::triggered, this, [this] { ACrearCuentaExecute(); });
    connect(ARecuperar, &QAction::triggered, this, [this] { ARecuperarExecute(); });
    connect(ACerrar, &QAction::triggered, this, [this] { ACerrarExecute(); });
    connect(ICruz1, &QToolButton::clicked, this, [this] { ACerrarExecute(); });
}

TFLoginUsuario::~TFLoginUsuario() = default;

void TFLoginUsuario::Inicializar(const QStringList &argumentos)
{
    LeerCredenciales();
    // The list starts with the program's name, so three entries mean two arguments, at(1) and
    // at(2). This comes after LeerCredenciales so that the command line wins over the remembered
    // values.
    if (argumentos.size() == 3) {
        MEUsuario->setText(argumentos.at(1));
        MEPassword->setText(argumentos.at(2));
    }
    HabilitarCrearCuenta();
}

void TFLoginUsuario::SetMenu(QMenuBar *menu) { m_menu = menu; }

// The focus goes to the first thing left to type: the e-mail if it is empty, otherwise the
// password. Inicializar must therefore have run before the window is shown.
void TFLoginUsuario::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Colocacion::Centrar(this);
    (MEUsuario->text().isEmpty() ? MEUsuario : MEPassword)->setFocus();
}

void TFLoginUsuario::LeerCredenciales()
{
    const bool recordar = Config::RecordarCuenta();
    CBRecordar->setChecked(recordar);
    MEUsuario->setText(recordar ? Config::User() : QString());
    // Undoes the protection that GuardarCredenciales applied when it stored the password.
    MEPassword->setText(recordar ? RecuperarClaveRecordada(Config::Pass()) : QString());
}

// A new account is made only on the primary embedded or server database of
// the installation, never through the read-only secondary.
// Recovery stores a temporary password: off, like the sign-up, on the
// read-only secondary.
void TFLoginUsuario::HabilitarCrearCuenta()
{
    // Signing up needs both a writable session and the alias \"Varentis\"; recovery needs just the
    // first. On a writable database with another alias, recovery stays on and sign-up is off.
    ACrearCuenta->setEnabled(!Sesion::ModoLectura && TDM::GetAlias() == QLatin1String("Varentis"));
    ARecuperar->setEnabled(!Sesion::ModoLectura);
}

// With the box unticked, \"0\" and two empty values overwrite what an earlier login stored, so the
// next start shows blank fields.
void TFLoginUsuario::GuardarCredenciales()
{
    const bool recordar = CBRecordar->isChecked();
    GuardarConfiguracion(Config::Seccion, QStringLiteral("recordarCuenta"), recordar ? QStringLiteral("1") : QStringLiteral("0"));
    GuardarConfiguracion(Config::Seccion, QStringLiteral("user"), recordar ? MEUsuario->text() : QString());
    GuardarConfiguracion(Config::Seccion, QStringLiteral("pass"),
                         recordar ? ProtegerClaveRecordada(Claves::Normalizar(MEPassword->text())) : QString());
}

// A login with a recovery's temporary password goes on only once the user
// has chosen a new one.
bool TFLoginUsuario::CambiarClaveTemporal()
{
    TFCambioClave cambio(this);
    cambio.Inicializar();
    cambio.SetClaveTemporal(Claves::Normalizar(MEPassword->text()));
    if (cambio.exec() != QDialog::Accepted) return false;
    Mensajes::Informacion(QStringLiteral("Su Contraseña se modificó correctamente."));
    // GuardarCredenciales reads this field afterwards, so it has to hold the new password and not
    // the temporary one.
    MEPassword->setText(cambio.ClaveNueva());
    return true;
}

void TFLoginUsuario::ALoguearseExecute()
{
    if (MEUsuario->text().trimmed().isEmpty()) {
        Mensajes::Informacion(QStringLiteral("Debe indicar su nombre de Usuario"));
        return;
    }
    // Copy of the session's user, put back if the temporary password is not replaced, so a login
    // broken off there leaves the previous user current.
    const TUsuario anterior = UsuarioActual;
    try {
        // The check trims the password itself (old stored values may need the blanks).
        if (!m_dm->ValidarUsuario(MEUsuario->text(), MEPassword->text())) {
            // Salir() is asked first because it ends the dialog, and with it the program, without
            // a message. Other refusals show their message if there is one, clear the password and
            // leave the dialog open.
            if (m_dm->Salir()) {
                reject();
                return;
            }
            if (!m_dm->Mensaje().isEmpty()) Mensajes::Informacion(m_dm->Mensaje());
            MEPassword->clear();
            return;
        }
        // The change dialog opens only for a temporary password; a normal login goes straight on.
        if (m_dm->UsoClaveTemporal() && !CambiarClaveTemporal()) {
            UsuarioActual = anterior;
            MEPassword->clear();
            return;
        }
        // accept() is last, so an EZupel from any step before it is shown as an error and the
        // dialog stays open.
        GuardarCredenciales();
        AplicarAccesosMenu(*m_dm, m_menu);
        InicializarGlobales();
        ControlSkin::CargarEsquemaColores();
        accept();
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
}

void TFLoginUsuario::ACrearCuentaExecute()
{
    try {
        TFCrearCuenta cuenta(this);
        cuenta.Inicializar();
        if (cuenta.exec() != QDialog::Accepted) return;
        Mensajes::Informacion(QStringLiteral("Felicitaciones! ya puede ingresar al sistema con los datos proporcionados."));
        // The new account is not logged in by itself: its data fills the fields and the user still
        // presses Entrar. If the sign-up is cancelled, the fields keep what they had.
        MEUsuario->setText(cuenta.Email());
        MEPassword->setText(cuenta.Clave());
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
}

void TFLoginUsuario::ARecuperarExecute()
{
    TFRecuperarPassword recuperar(this);
    recuperar.SetEmail(MEUsuario->text());
    if (recuperar.exec() == QDialog::Accepted)
        Mensajes::Informacion(QStringLiteral("Listo! en unos instantes le llegará su contraseña a su email."));
}

void TFLoginUsuario::ACerrarExecute() { reject(); }

