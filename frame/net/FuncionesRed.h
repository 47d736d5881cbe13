#pragma once
// Network helpers for callers that only need an answer, not a transfer.
#include <QByteArray>
#include <QString>

bool HayConexionInternet();
// HTTP GET: trims the URL (its case is kept), puts "http://" in front when it
// has no scheme, refuses schemes other than http and https, follows
// redirects, and gives up after the connect and total time-outs. Returns the
// HTTP status (0 when no answer came); datos holds the body only on 200.
// The window stays painted while it waits, but takes no user input.
// An empty URL raises EZupel("No URL specified").
int DescargarURL(const QString &url, QByteArray &datos);
