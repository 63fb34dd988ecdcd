#!/usr/bin/env python3
"""The web of the browser fixtures, on 127.0.0.1 only, for a bounded time.

Serves the hosts a.test, b.test and c.test, directly or as the browsers'
proxy (so that no request of theirs reaches any other address): each host's
page sets its cookies and is cacheable, with a picture and a script. Every
other host, and every tunnel, is refused.
   browser-fixture-server.py PORTFILE SECONDS
"""
import http.server
import socketserver
import sys
import threading
import urllib.parse

YEAR = 365 * 24 * 3600
COOKIES = {
    "a.test": ["id=1", "theme=dark", "wide=1; Domain=a.test"],
    "b.test": ["session=b"],
    "c.test": ["one=1", "two=2", "three=3", "four=4"],
}
PICTURE = bytes.fromhex(
    "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
    "1f15c4890000000d49444154789c6360000002000154a24f5d0000000049454e44ae426082")


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_CONNECT(self):
        self.send_error(403)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        host = (url.hostname or self.headers.get("Host", "").split(":")[0]).lower()
        if host not in COOKIES:
            self.send_error(404)
            return
        if url.path == "/pic.png":
            self.reply("image/png", PICTURE, [])
        elif url.path == "/app.js":
            self.reply("text/javascript", b"document.title = 'fixture';\n", [])
        else:
            page = f"<html><head><title>{host}</title><script src='/app.js'></script></head>" \
                   f"<body><p>{host}</p><img src='/pic.png'></body></html>"
            self.reply("text/html", page.encode(), COOKIES[host])

    def reply(self, kind, body, cookies):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "public, max-age=86400")
        self.send_header("Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT")
        for cookie in cookies:
            self.send_header("Set-Cookie", f"{cookie}; Path=/; Max-Age={YEAR}")
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    with open(sys.argv[1], "w") as f:
        f.write(str(server.server_address[1]))
    threading.Timer(float(sys.argv[2]), server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
