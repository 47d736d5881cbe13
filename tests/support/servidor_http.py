#!/usr/bin/python3
"""HTTP server for tests: serves the files of --carpeta and a few fixed routes:
/redir/<path> answers 302 to /<path>; /cerrar closes the connection without a
reply; /lento waits 30 s before answering; /eco echoes the request path."""
import argparse
import http.server
import os
import time


class Manejador(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.startswith('/redir/'):
            self.send_response(302)
            self.send_header('Location', self.path[len('/redir'):])
            self.end_headers()
            return
        if self.path == '/cerrar':
            self.close_connection = True
            self.connection.close()
            return
        if self.path == '/lento':
            time.sleep(30)
        if self.path.startswith('/eco'):
            cuerpo = self.path.encode()
            self.send_response(200)
            self.send_header('Content-Length', str(len(cuerpo)))
            self.end_headers()
            self.wfile.write(cuerpo)
            return
        super().do_GET()


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--puerto', type=int, required=True)
    p.add_argument('--carpeta', default=os.getcwd())
    a = p.parse_args()
    os.chdir(a.carpeta)
    srv = http.server.ThreadingHTTPServer(('127.0.0.1', a.puerto), Manejador)
    srv.daemon_threads = True
    # The port is ours once bound (0: the system picks one); the test reads it here.
    print('PUERTO %d' % srv.server_address[1], flush=True)
    srv.serve_forever()


if __name__ == '__main__':
    main()
