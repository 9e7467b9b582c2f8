#!/usr/bin/env python3
"""The Windows build's CPU under Wine beside the Linux build's, full screen at the same size.

Both savers run at once, each on an Xvfb of its own (1280 x 1024 by default, zoom 2): the Linux
program through SDL2 (on SDL's dummy sound driver, as a machine without a sound card), the
Windows ossivant.scr /s under Wine. After the warm-up (the loading) the script measures both for
the same seconds: CPU of the saver's process, of its X server and, under Wine, of the prefix's
wineserver, and prints them with the ratio Windows-under-Wine over Linux.

Needs the two builds (scripts/setup release, scripts/setup windows) and Xvfb.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from display import start_xvfb

TOP = Path(__file__).resolve().parent.parent
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system CPU of a process and its threads so far, in seconds; 0 once it is gone."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


def wineservers(prefix):
    """The wineserver processes of this Wine prefix."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if "wineserver" not in (entry / "cmdline").read_bytes().decode(errors="replace"):
                continue
            environment = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if f"WINEPREFIX={prefix}".encode() in environment:
            found.append(int(entry.name))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", default="1280x1024", help="both displays' size (default 1280x1024)")
    parser.add_argument("--warm-up", type=float, default=10, help="seconds before measuring (default 10)")
    parser.add_argument("--seconds", type=float, default=30, help="seconds measured (default 30)")
    arguments = parser.parse_args()
    width, height = (int(n) for n in arguments.size.split("x"))
    linux = TOP / "build" / "release" / "ossivant"
    windows = TOP / "build" / "windows" / "ossivant.scr"
    for program in (linux, windows):
        if not program.exists():
            sys.exit(f"{program} is not built (scripts/setup release, scripts/setup windows)")
    prefix = os.environ.get("WINEPREFIX", str(TOP / "build" / "windows" / "wine"))

    with tempfile.TemporaryDirectory() as scratch:
        linux_server, linux_number = start_xvfb(width, height)
        wine_server, wine_number = start_xvfb(width, height)
        linux_display, wine_display = ":" + linux_number, ":" + wine_number
        base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "XSCREENSAVER_WINDOW")}
        savers = {
            "linux": subprocess.Popen(
                [str(linux), "--profile-dir", scratch, "/s"],
                env={**base, "DISPLAY": linux_display, "SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": scratch},
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
            "windows": subprocess.Popen(
                [str(TOP / "scripts" / "wine-run"), str(windows), "/s"],
                env={**base, "DISPLAY": wine_display, "OSSIVANT_WINE_DISPLAY": "1", "WINEPREFIX": prefix},
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
        }
        servers = {"linux": linux_server, "windows": wine_server}
        try:
            time.sleep(arguments.warm_up)
            for name, saver in savers.items():
                if saver.poll() is not None:
                    sys.exit(f"the {name} saver ended during the warm-up (code {saver.returncode})")
            watched = {(name, "saver"): saver.pid for name, saver in savers.items()}
            watched.update({(name, "X server"): server.pid for name, server in servers.items()})
            for pid in wineservers(prefix):
                watched[("windows", f"wineserver {pid}")] = pid
            start = {key: cpu_seconds(pid) for key, pid in watched.items()}
            began = time.monotonic()
            time.sleep(arguments.seconds)
            spent = time.monotonic() - began
            use = {key: (cpu_seconds(pid) - start[key]) / spent for key, pid in watched.items()}
        finally:
            for process in (*savers.values(), *servers.values()):
                process.kill()
                process.wait()

    print(f"CPU over {spent:.0f} s at {arguments.size}, full screen (share of one core):")
    for (name, part), share in sorted(use.items()):
        print(f"  {name:8} {part:22} {share * 100:6.2f} %")
    saver_ratio = use[("windows", "saver")] / max(use[("linux", "saver")], 1e-9)
    total = {name: sum(v for (n, _), v in use.items() if n == name) for name in ("linux", "windows")}
    print(f"ratio windows-under-wine / linux: saver {saver_ratio:.2f}, "
          f"with its servers {total['windows'] / max(total['linux'], 1e-9):.2f}")


if __name__ == "__main__":
    main()
