#!/usr/bin/python3
"""A SWORD repository served over FTP on the loopback address for the tests.

ftp_repository_server.py ROOT PORT_FILE LIFETIME_SECONDS

Serves ROOT read-only to anonymous users on 127.0.0.1 at a free port, written
to PORT_FILE, with Debian's python3-pyftpdlib. The server ends by itself after
LIFETIME_SECONDS, so that no test can leave it running.
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

ROOT, PORT_FILE, LIFETIME = sys.argv[1], sys.argv[2], float(sys.argv[3])
logging.basicConfig(level=logging.ERROR)

authorizer = DummyAuthorizer()
authorizer.add_anonymous(ROOT, perm="elr")
FTPHandler.authorizer = authorizer
FTPHandler.masquerade_address = "127.0.0.1"
server = FTPServer(("127.0.0.1", 0), FTPHandler)
with open(PORT_FILE + ".new", "w") as f:
    f.write(str(server.address[1]))
os.rename(PORT_FILE + ".new", PORT_FILE)
threading.Timer(LIFETIME, lambda: os._exit(0)).start()
server.serve_forever()
