"""Runs Orca, the screen reader, with every utterance written at once to a file.

Usage: run_orca.py SPEECH_LOG ORCA_ARGUMENTS...

Orca writes its utterances to its debug log, but that file fills by blocks; a test that waits
for a sentence needs each one as it is said. Orca also logs every utterance to the Python
logger named "speech", which this hands a file of its own.
"""

import logging
import runpy
import sys

speech = logging.FileHandler(sys.argv[1], encoding="utf-8")
speech.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(speech)
sys.argv = ["orca"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
