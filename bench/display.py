#!/usr/bin/env python3
"""The saver's cost on an X display beside two xscreensaver hacks, measured in the same run.

Each program runs full screen on its own Xvfb, all at once (with --alternate one after another,
so that they do not compete and a change of the machine's load falls on each in turn). After
the warm-up (the saver's loading), the script measures for a minute: CPU of the process and of its X server,
wakeups (voluntary context switches) per second of every thread, peak memory; then ends the
program (the saver by a key, as a user does; a hack by SIGTERM, as xscreensaver does) and
times its exit. With --ticks it instead counts the saver's ticks over ten minutes, to show
whether its 10 Hz timer drifts.

The floor is bench_x11_floor (--floor; built with the benchmarks): the least a client that wakes at 10 Hz
and puts one small image a tick costs here, what no saver on this display can go under.

With --pulse each saver plays through a PulseAudio server of its own, started here as the user
with a null sink and no hardware (as a desktop's, it suspends the sink when no stream is open),
and the server's CPU and wakeups are measured beside the saver's and X's; then bench_sdl_audio
measures how the output opens again after a silence, on a server of its own. "ossivant" runs with
the profile's sound (every sound, the typing click on); "ossivant-quiet" without the typing
click, so that a sound plays only now and then. With --before, another build of the saver runs
beside it as "before" and "before-quiet", to compare a change in the same run.

With --startup it instead runs the saver once per size through an X protocol trace (xtrace), after
the window manager --window-manager names if any, and prints the start-up timeline from exec: the window mapped, the first picture put, the first
frame of the show (the design put whole after loading), and the bytes of pictures sent to X in
the first second.

With --puts it instead measures, beside the floor, the two ways of putting a tick's zoomed
pictures (bench_x11_puts): in the requests, as the saver does where the X server is remote or
has no MIT-SHM, and through shared memory, as it does elsewhere.

Needs Xvfb, xscreensaver's phosphor and deco (Debian packages xvfb, xscreensaver,
xscreensaver-data-extra), perf for --ticks, pulseaudio for --pulse and xtrace for --startup.
Without an audio device (and without --pulse) SDL's dummy driver stands in for one, so that the
saver's sound path runs as it would on a desktop.
"""
import argparse
import ctypes
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

HACKS = Path("/usr/libexec/xscreensaver")
# A local text for phosphor to type: without one it reaches for the network.
TYPED_TEXT = Path("/usr/share/common-licenses/GPL-3")
SAMPLE_SECONDS = 0.2
TICK_EVENT = "probe_ossivant:showtick"


def start_xvfb(width, height):
    """Starts an Xvfb on a free display number; returns the process and the number."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as number:
        display = number.readline().strip()
    if not display:
        sys.exit("Xvfb did not start")
    return server, display


def thread_figures(pid):
    """Of each living thread, {(tid, name): (nanoseconds on a CPU, voluntary context switches)}."""
    figures = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            name = (task / "comm").read_text().strip()
            run_time = int((task / "schedstat").read_text().split()[0])
            for line in (task / "status").read_text().splitlines():
                if line.startswith("voluntary_ctxt_switches:"):
                    figures[(task.name, name)] = (run_time, int(line.split()[1]))
        except OSError:
            pass  # the thread ended while we looked
    return figures


class ThreadWatch:
    """CPU time and wakeups of a process's threads since the watch began, threads that come and
    go included (an ended thread keeps what it had at the last look)."""

    def __init__(self, pid):
        self.pid = pid
        self.first = thread_figures(pid)
        self.last = dict(self.first)

    def look(self):
        self.last.update(thread_figures(self.pid))

    def since_start(self, index):
        totals = {}
        for key, figures in self.last.items():
            totals[key[1]] = totals.get(key[1], 0) + figures[index] - self.first.get(key, (0, 0))[index]
        return totals

    def cpu_seconds(self):
        return sum(self.since_start(0).values()) / 1e9

    def wakeups(self):
        return self.since_start(1)


def peak_memory_mb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024
    return float("nan")


class KeyPresser:
    """Sends a key press to an X display through the XTEST extension, as a user's key."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for function in (self.x11.XFlush, self.x11.XCloseDisplay):
            function.argtypes = [ctypes.c_void_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.connection = self.x11.XOpenDisplay(f":{display}".encode())
        self.space = self.x11.XKeysymToKeycode(self.connection, 0x20)

    def press(self):
        self.xtest.XTestFakeKeyEvent(self.connection, self.space, 1, 0)
        self.x11.XFlush(self.connection)

    def close(self):
        self.xtest.XTestFakeKeyEvent(self.connection, self.space, 0, 0)
        self.x11.XCloseDisplay(self.connection)


class SoundServer:
    """A PulseAudio server of the benchmark's own user: a null sink, no hardware, a socket in the
    scratch folder; the sink is suspended while no stream is open, as on a desktop."""

    def __init__(self, scratch):
        self.socket = scratch / "pulse-native"
        env = dict(os.environ, HOME=str(scratch), XDG_RUNTIME_DIR=str(scratch),
                   PULSE_RUNTIME_PATH=str(scratch / "pulse"))
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("DISPLAY", None)
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr",
             "--log-level=error", "-L", "module-null-sink sink_name=bench",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={self.socket}",
             "-L", "module-suspend-on-idle"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if self.socket.exists():
                return
            time.sleep(0.05)
        sys.exit("pulseaudio did not start")

    def client_environment(self):
        return {"SDL_AUDIODRIVER": "pulseaudio", "PULSE_SERVER": f"unix:{self.socket}"}

    def stop(self):
        self.process.terminate()
        self.process.wait()


def is_saver(program):
    return program.startswith(("ossivant", "before"))


def command_for(program, paths, scratch):
    """The command line of a program; paths holds the saver's and the floor's."""
    if is_saver(program):
        saver = paths.before if program.startswith("before") else paths.saver
        quiet = ["--no-teletype"] if program.endswith("-quiet") else []
        return [str(saver), "--profile-dir", str(scratch / "profile"), *quiet, "/s"]
    if program == "floor":
        return [str(paths.floor)]
    if program.startswith("puts-"):
        zoom = paths.zoom
        return [str(paths.floor.parent / "bench_x11_puts"), program[len("puts-"):], str(zoom),
                str(paths.put_bytes * zoom * zoom // 16)]
    if program == "phosphor":
        return [str(HACKS / "phosphor"), "-root", "-program", f"cat {TYPED_TEXT}"]
    return [str(HACKS / program), "-root"]


def environment_for(display, scratch, sound=None):
    env = dict(os.environ, DISPLAY=f":{display}", XDG_RUNTIME_DIR=str(scratch), HOME=str(scratch))
    env.pop("XSCREENSAVER_WINDOW", None)
    if sound:
        env.update(sound.client_environment())
    elif "SDL_AUDIODRIVER" not in env and not Path("/dev/snd").exists():
        env["SDL_AUDIODRIVER"] = "dummy"
    return env


def measure(program, paths, width, height, warm_up, seconds):
    """Runs one program on its own X server (and a saver on its own sound server with --pulse);
    returns its figures."""
    server, display = start_xvfb(width, height)
    with tempfile.TemporaryDirectory(prefix="ossivant-bench-") as folder:
        scratch = Path(folder)
        sound = SoundServer(scratch) if paths.pulse and is_saver(program) else None
        process = subprocess.Popen(command_for(program, paths, scratch), env=environment_for(display, scratch, sound),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(warm_up)
        watches = [ThreadWatch(process.pid), ThreadWatch(server.pid)]
        if sound:
            watches.append(ThreadWatch(sound.process.pid))
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            time.sleep(SAMPLE_SECONDS)
            for watch in watches:
                watch.look()
        elapsed = time.monotonic() - start
        cpu, server_cpu = (watch.cpu_seconds() for watch in watches[:2])
        sound_cpu = watches[2].cpu_seconds() if sound else 0
        sound_wakeups = sum(watches[2].wakeups().values()) / elapsed if sound else 0
        peak = peak_memory_mb(process.pid)
        wakeups = {name: count / elapsed for name, count in watches[0].wakeups().items()}
        cpu_by_thread = {name: 100 * ns / 1e9 / elapsed for name, ns in watches[0].since_start(0).items()}
        exit_ms = end_program(program, process, display)
        if sound:
            sound.stop()
    server.terminate()
    server.wait()
    return {"cpu": 100 * cpu / elapsed, "x": 100 * server_cpu / elapsed, "sound": 100 * sound_cpu / elapsed,
            "sound_wakeups": sound_wakeups, "wakeups": wakeups, "peak": peak, "exit": exit_ms,
            "threads": cpu_by_thread}


def end_program(program, process, display):
    """Ends the program as its user would and returns the milliseconds until it had exited."""
    if is_saver(program):
        keys = KeyPresser(display)
        keys.press()
        start = time.monotonic()
        process.wait()
        finished = time.monotonic()
        keys.close()
    else:
        start = time.monotonic()
        process.send_signal(signal.SIGTERM)
        process.wait()
        finished = time.monotonic()
    return 1000 * (finished - start)


def run_round(paths, programs, width, height, warm_up, seconds):
    """Measures every program, each on its own display: at once, or one after another."""
    results = {}

    def one(program):
        results[program] = measure(program, paths, width, height, warm_up, seconds)

    if paths.alternate:
        for program in programs:
            one(program)
        return results
    threads = [threading.Thread(target=one, args=(program,)) for program in programs]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return results


def print_row(label, program, figures):
    wakeups = figures["wakeups"]
    cpu = figures["threads"]
    by_thread = ", ".join(f"{name} {rate:.1f}/s {cpu.get(name, 0):.3f}%"
                          for name, rate in sorted(wakeups.items(), key=lambda kv: -kv[1]) if rate >= 0.05)
    total = figures["cpu"] + figures["x"] + figures["sound"]
    print(f"{label:<14} {program:<14} {figures['cpu']:7.3f} {figures['x']:7.3f} {figures['sound']:7.3f} {total:7.3f} "
          f"{sum(wakeups.values()):8.1f} {figures['sound_wakeups']:8.1f} {figures['peak']:7.1f} {figures['exit']:7.1f}"
          f"   {by_thread}")


def report(size, programs, rounds, load):
    print(f"\n== {size} (load average {load[0]:.1f} before, {os.getloadavg()[0]:.1f} after): CPU in % of one core over the measured time; wakeups per second (the process's, the "
          "sound server's); peak memory in MB; exit in ms")
    print(f"{'round':<14} {'program':<14} {'process':>7} {'X':>7} {'sound':>7} {'total':>7} {'wakeups':>8} "
          f"{'server':>8} {'peak':>7} {'exit':>7}   by thread: wakeups, CPU")
    for number, results in enumerate(rounds, 1):
        for program in programs:
            print_row(f"{size} #{number}", program, results[program])
    keys = ("cpu", "x", "sound", "sound_wakeups", "peak", "exit")
    mean = {program: {key: statistics.mean(r[program][key] for r in rounds) for key in keys} for program in programs}
    for program in programs:
        for per_thread in ("wakeups", "threads"):
            mean[program][per_thread] = {}
            for results in rounds:
                for name, value in results[program][per_thread].items():
                    mean[program][per_thread][name] = mean[program][per_thread].get(name, 0) + value / len(rounds)
        print_row(f"{size} mean", program, mean[program])
    for saver in (program for program in programs if is_saver(program)):
        if mean[saver]["sound"] > 0:
            print(f"{size}: {saver}'s sound server costs {mean[saver]['sound']:.3f} % and wakes "
                  f"{mean[saver]['sound_wakeups']:.1f} times a second; the saver wakes "
                  f"{sum(mean[saver]['wakeups'].values()):.1f} times a second")
    if "ossivant" in mean:
        ours = mean["ossivant"]["cpu"] + mean["ossivant"]["x"]
        if "floor" in mean:
            least = mean["floor"]["cpu"] + mean["floor"]["x"]
            print(f"{size}: the floor, a 10 Hz client that only puts one small image a tick, costs {least:.3f} % "
                  f"in all; the saver costs {ours / least:.2f} times that, {ours - least:.3f} % above it "
                  "(process and X, the sound server apart)")
            # The floor plays nothing: SDL's sound threads show what the show's sounds add.
            sound_thread = sum(cpu for name, cpu in mean["ossivant"]["threads"].items() if name.startswith("SDLAudio"))
            if sound_thread > 0:
                print(f"{size}: SDL's sound threads cost {sound_thread:.3f} % of that; without them the saver "
                      f"costs {(ours - sound_thread) / least:.2f} times the floor")
        for peer in programs:
            if not is_saver(peer) and peer != "floor":
                theirs = mean[peer]["cpu"] + mean[peer]["x"]
                print(f"{size}: {peer} costs {theirs / ours:.1f} times the saver in all (process and X server)"
                      if ours > 0 else f"{size}: the saver used no measurable CPU")


def report_reopen(paths):
    """How the saver's sound output opens again after a silence, on a sound server of its own; with
    --before, the other build's first (its bench_sdl_audio beside it, in bench/)."""
    benches = [("", paths.floor.parent / "bench_sdl_audio")]
    if paths.before:
        benches.insert(0, (" before", paths.before.parent / "bench" / "bench_sdl_audio"))
    for label, bench in benches:
        with tempfile.TemporaryDirectory(prefix="ossivant-bench-") as folder:
            sound = SoundServer(Path(folder))
            measured = subprocess.run([str(bench)], capture_output=True, text=True,
                                      env=dict(os.environ, **sound.client_environment()))
            sound.stop()
        print(f"\n== the sound output{label} on PulseAudio (bench_sdl_audio)\n" + measured.stdout.rstrip())


def count_ticks(paths, seconds, warm_up):
    """Counts the saver's frame ticks over the given time on a 1920 x 1080 display."""
    server, display = start_xvfb(1920, 1080)
    subprocess.run(["perf", "probe", "-q", "-d", TICK_EVENT], stderr=subprocess.DEVNULL)
    saver = paths.saver
    symbol = subprocess.run(["nm", str(saver)], capture_output=True, text=True).stdout
    tick = next(line.split()[2] for line in symbol.splitlines() if line.endswith(" _Z4tickN8platform6HandleINS_5DcTagEEE"))
    subprocess.run(["perf", "probe", "-q", "-x", str(saver), "--add", f"showtick={tick}"], check=True)
    try:
        with tempfile.TemporaryDirectory(prefix="ossivant-bench-") as folder:
            scratch = Path(folder)
            process = subprocess.Popen(command_for("ossivant", paths, scratch),
                                       env=environment_for(display, scratch),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(warm_up)
            counted = subprocess.run(["perf", "stat", "-x", ",", "-e", TICK_EVENT, "-p", str(process.pid), "--",
                                      "sleep", str(seconds)], capture_output=True, text=True).stderr
            process.terminate()
            process.wait()
    finally:
        subprocess.run(["perf", "probe", "-q", "-d", TICK_EVENT], stderr=subprocess.DEVNULL)
        server.terminate()
        server.wait()
    ticks = int(counted.strip().splitlines()[-1].split(",")[0])
    print(f"ticks in {seconds} s of show at 10 Hz: {ticks} (expected {seconds * 10}, off by {ticks - seconds * 10})")


# A request line of xtrace: connection, direction, sequence, length in bytes, then the request,
# named after its extension's name where it has one ("MIT-SHM-Request(130,3): PutImage").
TRACE_REQUEST = re.compile(r"^\d+:<:[0-9a-f]+: *(\d+): (?:Request\(\d+\)|([A-Za-z-]+)-Request\([\d,]+\)): (\w+)(.*)")
SHM_SIZE = re.compile(r"total-width=(\d+) total-height=(\d+)")
START_UP_SECONDS = 9


def picture_bytes(request, length, rest):
    """The bytes of a picture a request puts: the request itself, or what it reads from shared memory."""
    if request == "PutImage":
        return length
    if request == "MIT-SHM PutImage":
        size = SHM_SIZE.search(rest)
        return int(size.group(1)) * int(size.group(2)) * 4 if size else 0
    return 0


def start_up(paths, width, height):
    """Runs the saver through xtrace, after the window manager when one is named; every line of
    the trace is stamped with the time it came."""
    server, display = start_xvfb(width, height)
    manager = None
    if paths.window_manager:
        manager = subprocess.Popen([paths.window_manager], env=dict(os.environ, DISPLAY=f":{display}"),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(2)
    fake = next(number for number in range(600 + os.getpid() % 300, 1000)
                if not Path(f"/tmp/.X11-unix/X{number}").exists())
    lines = []
    with tempfile.TemporaryDirectory(prefix="ossivant-bench-") as folder:
        scratch = Path(folder)
        proxy = subprocess.Popen(["xtrace", "-n", "-d", f":{display}", "-D", f":{fake}"], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True, bufsize=1)
        while not Path(f"/tmp/.X11-unix/X{fake}").exists():
            time.sleep(0.01)
        reader = threading.Thread(target=lambda: lines.extend((time.monotonic(), line) for line in proxy.stdout))
        reader.start()
        started = time.monotonic()
        saver = subprocess.Popen(command_for("ossivant", paths, scratch), env=environment_for(fake, scratch),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(START_UP_SECONDS)
        saver.terminate()
        saver.wait()
        proxy.terminate()
        reader.join()
    if manager:
        manager.terminate()
        manager.wait()
    server.terminate()
    server.wait()
    return started, lines


def report_start_up(paths, size):
    width, height = (int(n) for n in size.split("x"))
    started, lines = start_up(paths, width, height)
    zoom = max(1, min(width // 640, height // 480))
    design = 640 * 480 * zoom * zoom * 4
    mapped = first_put = show = None
    first_second = 0
    tick_bytes, tick_start = 0, None
    for stamp, line in lines:
        match = TRACE_REQUEST.match(line)
        if not match:
            continue
        length, rest = int(match.group(1)), match.group(4)
        request = f"{match.group(2)} {match.group(3)}" if match.group(2) else match.group(3)
        at = 1000 * (stamp - started)
        if request == "MapWindow" and mapped is None:
            mapped = at
        put = picture_bytes(request, length, rest)
        if not put:
            continue
        first_put = first_put if first_put is not None else at
        if first_put is not None and at - first_put < 1000:
            first_second += put
        # Puts less than 50 ms apart belong to one tick; the show's first frame is the first tick
        # after the first two seconds that puts half the design or more.
        if tick_start is None or at - tick_start > 50:
            tick_start, tick_bytes = at, 0
        tick_bytes += put
        if show is None and first_put is not None and at - first_put > 2000 and tick_bytes >= design // 2:
            show = tick_start
    def ms(value):
        return f"{value:7.0f} ms" if value is not None else "    none"
    print(f"{size}{' under ' + paths.window_manager if paths.window_manager else ''}: window mapped {ms(mapped)}, first picture {ms(first_put)}, first frame of the show {ms(show)} "
          f"(from exec); pictures sent to X in the first second {first_second / 1e6:.1f} MB")


def cpu_list(text):
    """The CPUs of a list such as 2,5-7."""
    cpus = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        cpus.update(range(int(first), int(last or first) + 1))
    return cpus


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--saver", type=Path, default=here.parent / "build" / "release" / "ossivant")
    parser.add_argument("--floor", type=Path, default=here.parent / "build" / "release" / "bench" / "bench_x11_floor")
    parser.add_argument("--before", type=Path, help="another build of the saver, run as before and before-quiet")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=int, default=60, help="measured time of each run")
    parser.add_argument("--warm-up", type=float, default=7, help="seconds before measuring (loading is 5.4 s)")
    parser.add_argument("--sizes", default="1920x1080,3840x2160")
    parser.add_argument("--programs", default="ossivant,phosphor,deco,floor")
    parser.add_argument("--ticks", action="store_true", help="count ticks over ten minutes instead")
    parser.add_argument("--pulse", action="store_true", help="each saver plays through a PulseAudio server of its own")
    parser.add_argument("--startup", action="store_true", help="print the start-up timeline through xtrace instead")
    parser.add_argument("--window-manager", help="with --startup: a window manager to start on the display first")
    parser.add_argument("--puts", action="store_true",
                        help="measure a tick's pictures put in the requests against through shared memory instead")
    parser.add_argument("--put-bytes", type=int, default=163840,
                        help="with --puts: the bytes a tick puts at zoom 4 (by the zoom squared at others)")
    parser.add_argument("--alternate", action="store_true",
                        help="run the programs of a round one after another instead of at once")
    parser.add_argument("--cpus", help="run everything on these CPUs only, as taskset -c takes them: 2,3 or 8-11")
    arguments = parser.parse_args()
    if arguments.cpus:
        os.sched_setaffinity(0, cpu_list(arguments.cpus))
    if arguments.startup:
        for size in arguments.sizes.split(","):
            report_start_up(arguments, size)
        return
    if arguments.ticks:
        count_ticks(arguments, 600, arguments.warm_up)
        return
    programs = arguments.programs.split(",")
    if arguments.puts:
        programs = ["puts-plain", "puts-shm", "floor"]
    for size in arguments.sizes.split(","):
        width, height = (int(n) for n in size.split("x"))
        arguments.zoom = max(1, min(width // 640, height // 480))
        load = os.getloadavg()
        rounds = [run_round(arguments, programs, width, height, arguments.warm_up, arguments.seconds)
                  for _ in range(arguments.rounds)]
        report(size, programs, rounds, load)
    if arguments.pulse:
        report_reopen(arguments)


if __name__ == "__main__":
    main()
