/*
 * Runs the update window from the start-up decision to the launch of the main program.
 * EjecutarLauncher builds the window, ties it to the launcher with Inicializar, and only then asks
 * DecidirInicio whether to show it or start the program directly. While shown, the window hands
 * the download to the launcher and receives progress through a queued signal. The flag
 * m_descargando marks the time the transfer runs: it lets progress through and blocks a second
 * download and the closing of the window.
 */
#include "TFUpdate.h"
#include "Launcher.h"
#include "widgets/Mensajes.h"
#include "TFErrores.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFUpdate::TFUpdate(TLauncher &launcher, QWidget *parent) : QDialog(parent), m_launcher(launcher)
{
    setObjectName(QStringLiteral("TFUpdate"));
    setWindowTitle(QStringLiteral("Actualización de Varentis"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    lblTitulo = new QLabel(QStringLiteral("Varentis necesita actualizarse"));
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold"));
    lblAyuda = new QLabel(QStringLiteral("Por favor cierre Varentis si está abierto y haga click en \"Actualizar Varentis\"."));
    raiz->addWidget(lblTitulo);
    raiz->addWidget(lblAyuda);

    auto *versiones = new QGridLayout;
    versiones->addWidget(new QLabel(QStringLiteral("Versión Instalada:")), 0, 0);
    versiones->addWidget(new QLabel(QStringLiteral("Versión Final:")), 0, 1);
    lblVersionInstalada = new QLabel;
    lblVersionFinal = new QLabel;
    for (QLabel *l : {lblVersionInstalada, lblVersionFinal}) l->setStyleSheet(QStringLiteral("font-weight: bold"));
    versiones->addWidget(lblVersionInstalada, 1, 0);
    versiones->addWidget(lblVersionFinal, 1, 1);
    raiz->addLayout(versiones);

    pbDescarga = new QProgressBar;
    // A range of 0 to 1 at value 0 draws an empty bar; a range of 0 to 0 would make Qt show a busy
    // indicator instead.
    pbDescarga->setRange(0, 1);
    pbDescarga->setValue(0);
    pbDescarga->setTextVisible(false);
    pbDescarga->setMinimumWidth(420);
    lblProgreso = new QLabel;
    raiz->addWidget(pbDescarga);
    raiz->addWidget(lblProgreso);

    auto *botones = new QHBoxLayout;
    btnActualizar = new QPushButton(QStringLiteral("Actualizar Varentis"));
    btnEjecutar = new QPushButton(QStringLiteral("Ejecutar Varentis"));
    // Stays disabled until DescargarActualizacion has succeeded.
    btnEjecutar->setEnabled(false);
    btnActualizar->setDefault(true);
    botones->addWidget(btnActualizar);
    botones->addWidget(btnEjecutar);
    raiz->addLayout(botones);

    lblProblemas = new QLabel(QStringLiteral("<a href=\"guia\">Ingrese aquí si ocurre algún problema durante el proceso</a>"));
    lblProblemas->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    raiz->addWidget(lblProblemas);

    connect(btnActualizar, &QPushButton::clicked, this, &TFUpdate::DescargarActualizacion);
    // The window closes only when the program started; after a failure it stays open so the user
    // can try again.
    connect(btnEjecutar, &QPushButton::clicked, this, [this] {
        if (EjecutarVarentis()) accept();
    });
    connect(lblProblemas, &QLabel::linkActivated, this, [] { AbrirGuiaInstalacion(); });
}

TFUpdate::~TFUpdate()
{
    // The callback set in Inicializar captures this window, and the launcher outlives it, so the
    // callback must be cleared before the window is gone.
    m_launcher.MostrarFallo = nullptr;
}

void TFUpdate::Inicializar()
{
    // The transfer thread emits; the window's thread alone touches widgets.
    connect(&m_launcher, &TLauncher::ProgresoDescarga, this, &TFUpdate::Progreso, Qt::QueuedConnection);
    // A failure can be reported before the window is shown, during DecidirInicio; the error dialog
    // then gets no parent instead of a hidden one.
    m_launcher.MostrarFallo = [this](const TFallo &fallo) { TFErrores::Mostrar(fallo, isVisible() ? this : nullptr); };
    MostrarVersiones();
}

void TFUpdate::MostrarVersiones()
{
    lblVersionInstalada->setText(m_launcher.VersionInstalada());
    lblVersionFinal->setText(m_launcher.VersionFinal());
}

void TFUpdate::Progreso(qint64 recibidos, qint64 esperado)
{
    // Queued reports can still be delivered after the download has ended; without this test they
    // would refill the bar and overwrite the final text.
    if (!m_descargando) return;
    // Counting in units of 1024 bytes keeps large sizes within the bar's int range, and the
    // minimum of 1 avoids the busy indicator. For 5242880 expected bytes the maximum is 5120, and
    // 1048576 received give 1024, a fifth of the bar.
    pbDescarga->setMaximum(int(std::max<qint64>(1, esperado / 1024)));
    // The value is capped at the expected size because QProgressBar ignores a value beyond its
    // maximum.
    pbDescarga->setValue(int(std::min(recibidos, esperado) / 1024));
    lblProgreso->setText(TextoProgreso(recibidos, esperado));
}

void TFUpdate::DescargarActualizacion()
{
    if (m_descargando) return;
    // No path below enables the button again, which is what limits a run to one try.
    btnActualizar->setEnabled(false);
    m_descargando = true;
    bool ok = false;
    QString error;
    try {
        ok = m_launcher.DescargarActualizacion();
    } catch (const EZupel &e) {
        error = e.Mensaje();
    }
    // Reached after a normal return and after an EZupel alike, so the window can be closed again
    // before any message is shown.
    m_descargando = false;
    pbDescarga->setValue(0);
    if (!error.isEmpty()) {
        Mensajes::Error(error + QStringLiteral("\n\nVarentis se descargó pero la instalación no terminó. Cierre el actualizador "
                                               "y vuelva a ejecutarlo para completarla."));
        return;
    }
    // A false result without an exception gets no message here; the window stays open and
    // btnEjecutar stays disabled.
    if (!ok) return;
    pbDescarga->hide();
    lblAyuda->hide();
    lblTitulo->setText(QStringLiteral("Varentis se actualizó"));
    lblProgreso->setText(QStringLiteral("Varentis se actualizó correctamente!"));
    btnEjecutar->setEnabled(true);
    // Reads the versions again, since the installed one was put on the label before the download.
    MostrarVersiones();
}

bool TFUpdate::EjecutarVarentis()
{
    try {
        m_launcher.IniciarPrograma();
        return true;
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return false;
    }
}

void TFUpdate::reject()
{
    // Ignoring the call here covers the Esc key, which would otherwise close the dialog in
    // mid-transfer; closeEvent does the same for the title bar's close button.
    if (!m_descargando) QDialog::reject();
}

void TFUpdate::closeEvent(QCloseEvent *e)
{
    if (m_descargando) e->ignore();
    else QDialog::closeEvent(e);
}

// The exit code is 1 only when the direct start fails. Once the window has been shown the code is
// 0, however it was closed.
int EjecutarLauncher(TLauncher &launcher)
{
    int codigo = 0;
    {
        TFUpdate f(launcher);
        f.Inicializar();
        if (launcher.DecidirInicio() == TLauncher::TAccion::MostrarVentana) {
            // Inicializar filled the labels before DecidirInicio ran, so they are refreshed before
            // the window appears.
            f.MostrarVersiones();
            f.exec();
        } else if (!f.EjecutarVarentis()) {
            codigo = 1;
        }
    }
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Varentis"));
    return codigo;
}
