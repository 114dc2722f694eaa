#!/usr/bin/env python3
# Reruns every ratio and memory figure bench/README.md claims and prints them as one table.
# Started by bench/run-claims.sh after the build; see that script and the README for the method.
import argparse
import datetime
import glob
import json
import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
BUILD = os.environ.get("BUILD_DIR", os.path.join(ROOT, "build"))
BENCH = os.path.join(BUILD, "bench")


class Pair:
    """A program benchmark and its bare counterpart in one benchmark program."""

    def __init__(self, claim, program, ours, bare, platform="offscreen", env=None):
        self.claim, self.program, self.ours, self.bare = claim, program, ours, bare
        self.platform, self.env = platform, env or {}


class CounterPair(Pair):
    """A pair timed inside one benchmark, both sides in each iteration (a process start against an
    empty window's, a second keyed open against the first): each repetition reports the sides'
    medians as counters, and the ratio is taken of those."""

    def __init__(self, claim, program, name, ours_counter, bare_counter, platform="offscreen"):
        super().__init__(claim, program, name, name, platform)
        self.ours_counter, self.bare_counter = ours_counter, bare_counter


class Timed(Pair):
    """A wait with a goal of its own rather than a bare side: its median time against the goal."""

    def __init__(self, claim, program, name, goal_ms):
        super().__init__(claim, program, name, name)
        self.goal_ms = goal_ms


class Peak:
    """The peak resident memory of a fresh process: a benchmark program run with a filter, or
    the program itself up to its login page."""

    def __init__(self, claim, program, filter_=None, env=None):
        self.claim, self.program, self.filter, self.env = claim, program, filter_, env or {}


def reports(claim, program, names):
    """A report's pair per (name, benchmark): BM_<benchmark> against BM_<benchmark>BareSql."""
    return [Pair(claim % name, program, "BM_" + bm, "BM_%sBareSql" % bm) for name, bm in names]


PAIRS = [
    Pair("Pay, 20 lines entered through the line entry (busy file)", "bench_pay", "BM_PayRegister", "BM_SaveBareSql"),
    Pair("Pay, 20 lines each drawn on 2 of 24 layers (busy file)", "bench_pay", "BM_PayRegisterLayered",
         "BM_SaveBareSqlLayered"),
    Pair("store a 20-line sale (small file)", "bench_checkout", "BM_SaveSaleRegister", "BM_SaveSaleBareSqlFullRows"),
    Pair("add a line drawing on 2,000 layers", "bench_register_sale", "BM_AddLineRegister", "BM_AddLineBareSql"),
    Pair("register search \"wool scarf\" (2,500 rows)", "bench_register_sale", "BM_SearchRegister",
         "BM_SearchStatementBare"),
    Pair("register search \"FÅRULL MÖSSA\" (2,500 rows)", "bench_register_sale", "BM_SearchRegisterSwedish",
         "BM_SearchStatementBareSwedish"),
    Pair("register search narrow \"4242\" (busy file)", "bench_busy_search", "BM_SearchNarrow",
         "BM_SearchNarrowStatementBare"),
    Pair("register search broad \"red shirt\" (busy file, 100,000 rows)", "bench_busy_search", "BM_SearchBroad",
         "BM_SearchBroadStatementBare"),
    Pair("customer search keystroke, two words", "bench_customer_search", "BM_KeystrokeTwoWords",
         "BM_BareSelectTwoWords"),
    Pair("product window word search, two words", "bench_productwindow", "BM_WordSearchTwoWords",
         "BM_WordSearchTwoWordsBareSql"),
    Pair("invoice finder, last 14 days", "bench_invoice_history", "BM_FindRecentRegister", "BM_FindRecentBareSql"),
    Pair("invoice finder, by customer name", "bench_invoice_history", "BM_FindByNameRegister",
         "BM_FindByNameBareSql"),
    Pair("invoice finder, held and outstanding", "bench_invoice_history", "BM_FindHeldRegister",
         "BM_FindHeldBareSql"),
    Pair("day-end report", "bench_reports", "BM_DayEnd", "BM_DayEndBareSql"),
] + reports("busy file: %s report, 2024", "bench_busy_shop_reports", [
    ("Sales", "Sales"), ("Tax", "Tax"), ("stock per cost", "StockPerCost"), ("stock combined", "StockCombined"),
    ("count sheet", "CountSheet"), ("product collection", "ProductCollection"),
    ("inventory creation", "InventoryCreation")]) + reports("year of sales: %s report", "bench_sales_reports", [
    ("Sales", "Sales"), ("employees", "Employees"), ("Tax", "Tax"), ("refund", "Refund"),
    ("outstanding", "Outstanding"), ("product sold (1)", "ProductSold1"), ("percent of sales", "PercentOfSales"),
    ("consignment", "Consignment"), ("product sold (2), January", "ProductSold2"),
    ("product sold (3), January", "ProductSold3"), ("product sold (1.1), January", "ProductSold11")]) + reports(
    "stock reports: %s", "bench_stock_reports", [
    ("stock per cost", "StockPerCost"), ("count sheet", "CountSheet"), ("watch list", "WatchList"),
    ("stock by cell", "StockByCell"), ("purchase orders", "PurchaseOrders"),
    ("inventory creation", "InventoryCreation")]) + [
    Pair("import 100,000 products", "bench_import", "BM_ImportProducts", "BM_BareInserts"),
    Pair("import customers", "bench_import", "BM_ImportCustomers", "BM_BareCustomerInserts"),
    Pair("first new product ID after a start / max(ID) (busy file)", "bench_ids", "newIDFirst/Product",
         "maxOfTable/Product"),
    Pair("first new layer ID after a start / max(ID) (busy file)", "bench_ids", "newIDFirst/Inventory",
         "maxOfTable/Inventory"),
    Pair("keyed open of the busy file / the library's keyed open", "bench_process_startup", "BM_KeyedOpen",
         "BM_LibraryKeyedOpen"),
    CounterPair("second keyed open in one process / the first", "bench_process_startup", "BM_KeyedOpenSecond",
                "second_ms", "first_ms"),
    Pair("password check, 600,000 rounds / PBKDF2 of the crypto library", "bench_passwords", "BM_PasswordCheck",
         "BM_LibraryPasswordCheck"),
    CounterPair("whole start to the login page and quit / an empty Qt window, offscreen", "bench_process_startup",
                "BM_ProcessStartPair", "program_ms", "empty_ms", platform="offscreen"),
    CounterPair("whole start to the login page and quit / an empty Qt window, virtual X display",
                "bench_process_startup", "BM_ProcessStartPair", "program_ms", "empty_ms", platform="xcb"),
    Timed("a manager's login (goal: 1 s)", "bench_passwords", "BM_Login", 1000),
    Timed("drawer prompt, five managers and root, last manager (goal: 1 s)", "bench_passwords",
          "drawerPrompt/LastManager", 1000),
    Timed("drawer prompt, five managers and root, wrong password (goal: 1 s)", "bench_passwords",
          "drawerPrompt/WrongPassword", 1000),
]

PEAKS = [
    Peak("busy file opened in the register, nothing done", "bench_busy_search", "^NOTHING$"),
    Peak("login page (the program's process on the busy file)", "bench_helper_program"),
    Peak("a day of 200 sales of 5 lines (busy file)", "bench_pay", "^BM_DayOf200Sales(/|$)"),
    Peak("a year's Sales report (busy file, 2024)", "bench_busy_shop_reports", "^BM_Sales(/|$)"),
    Peak("broad search \"red shirt\" (busy file, 100,000 rows)", "bench_busy_search", "^BM_SearchBroad(/|$)"),
]


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def fmt_time(ms):
    return "%.3g s" % (ms / 1000) if ms >= 1000 else ("%.3g ms" % ms if ms >= 0.1 else "%.3g µs" % (ms * 1000))


def to_ms(value, unit):
    return value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}[unit]


class Display:
    """A virtual X display for the runs on the xcb platform, started on first use."""

    def __init__(self):
        self.proc, self.name = None, None

    def get(self):
        if self.proc is None:
            if not shutil.which("Xvfb"):
                raise RuntimeError("Xvfb is not installed")
            number = random.randint(90, 250)
            self.name = ":%d" % number
            self.proc = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.5)
            if self.proc.poll() is not None:
                raise RuntimeError("Xvfb did not start on " + self.name)
        return self.name

    def stop(self):
        if self.proc is not None:
            self.proc.send_signal(signal.SIGTERM)
            self.proc.wait()


DISPLAY = Display()


def platform_env(platform):
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = platform
    if platform == "xcb":
        env["DISPLAY"] = DISPLAY.get()
    return env


def run_group(program, pairs, rounds, env_extra, platform, log):
    """Runs one benchmark program once with every benchmark of its pairs, the sides of all pairs
    interleaved at random over `rounds` repetitions; returns {name: [ms per repetition]} and the
    load before and after."""
    exe = os.path.join(BENCH, program)
    if not os.path.exists(exe):
        raise RuntimeError("%s is not built" % program)
    names = sorted({n for p in pairs for n in (p.ours, p.bare)})
    pattern = "^(%s)(/iterations:[0-9]+)?(/real_time|/manual_time)?$" % "|".join(re.escape(n) for n in names)
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        out_path = out.name
    env = platform_env(platform)
    env.update(env_extra)
    cmd = [exe, "--benchmark_filter=" + pattern, "--benchmark_repetitions=%d" % rounds,
           "--benchmark_enable_random_interleaving=true", "--benchmark_format=json", "--benchmark_out=" + out_path,
           "--benchmark_out_format=json"]
    before = load()
    started = time.time()
    proc = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")
    after = load()
    log.write("%s %s: %.0f s, exit %d\n%s\n" % (program, platform, time.time() - started, proc.returncode,
                                              proc.stderr[-2000:]))
    log.flush()
    try:
        with open(out_path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        data = {"benchmarks": []}
    finally:
        os.unlink(out_path)
    times, errors = {}, {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration":
            continue
        name = re.sub(r"(/iterations:\d+)?(/real_time|/manual_time)?$", "", b["run_name"])
        if b.get("error_occurred"):
            errors[name] = b.get("error_message", "error")
            continue
        times.setdefault(name, []).append(to_ms(b["real_time"], b["time_unit"]))
        for key, value in b.items():
            if key.endswith("_ms") and isinstance(value, (int, float)):
                times.setdefault(name + ":" + key, []).append(float(value))
    return times, errors, (before, after), proc.returncode


def pair_rows(rounds, quick, log, only):
    groups = {}
    for p in PAIRS:
        if only and not re.search(only, p.claim + " " + p.program):
            continue
        groups.setdefault((p.program, p.platform, tuple(sorted(p.env.items()))), []).append(p)
    keys = list(groups)
    random.shuffle(keys)
    rows = {}
    for key in keys:
        program, platform, env_items = key
        env = dict(env_items)
        if quick and program == "bench_import":
            env["TILLVIK_BENCH_IMPORT_ROWS"] = "20000"
        print("running %s (%s) ..." % (program, platform), file=sys.stderr, flush=True)
        try:
            times, errors, loads, code = run_group(program, groups[key], rounds, env, platform, log)
        except RuntimeError as e:
            times, errors, loads, code = {}, {}, (load(), load()), str(e)
        for p in groups[key]:
            claim = p.claim
            if isinstance(p, Timed):
                ours = times.get(p.ours, [])
                if not ours:
                    why = errors.get(p.ours) or "no result for %s (exit %s)" % (p.ours, code)
                    rows[id(p)] = (claim, None, why, loads)
                    continue
                rows[id(p)] = (claim, (statistics.median(ours), p.goal_ms, statistics.median(ours) / p.goal_ms,
                                       min(ours) / p.goal_ms, max(ours) / p.goal_ms), None, loads)
                continue
            if isinstance(p, CounterPair):
                ours = times.get(p.ours + ":" + p.ours_counter, [])
                bare = times.get(p.bare + ":" + p.bare_counter, [])
            else:
                ours, bare = times.get(p.ours, []), times.get(p.bare, [])
            if not ours or not bare or len(ours) != len(bare):
                missing = [n for n in (p.ours, p.bare) if n not in times]
                why = "; ".join("%s: %s" % (n, errors[n]) for n in (p.ours, p.bare) if n in errors)
                why = why or ("no result for %s (exit %s)" % (", ".join(missing) or "both", code))
                rows[id(p)] = (claim, None, why, loads)
                continue
            ratios = [a / b for a, b in zip(ours, bare)]
            rows[id(p)] = (claim, (statistics.median(ours), statistics.median(bare), statistics.median(ratios),
                                   min(ratios), max(ratios)), None, loads)
    return [rows[id(p)] for p in PAIRS if id(p) in rows]


def kept_shop():
    folders = sorted(glob.glob(os.path.join(BUILD, "bench-data", "large-shop-v*-*")),
                     key=lambda f: int(re.search(r"-v(\d+)-", f).group(1)))
    if not folders:
        raise RuntimeError("no kept busy shop under build/bench-data")
    return folders[-1]


def peak_once(p, log):
    """Runs the process once and returns its peak resident memory in MiB (its own, as the kernel
    counted it at its end)."""
    env = platform_env("offscreen")
    env.update(p.env)
    exe = os.path.join(BENCH, p.program)
    if not os.path.exists(exe):
        raise RuntimeError("%s is not built" % p.program)
    tmp = None
    if p.filter is None:
        # The program on a copy of the kept busy file, quitting as soon as its login page is up.
        tmp = tempfile.mkdtemp()
        shutil.copytree(os.path.join(kept_shop(), "Data"), os.path.join(tmp, "Data"))
        cmd = [exe, tmp]
    else:
        cmd = [exe, "--benchmark_filter=" + p.filter, "--benchmark_repetitions=1"]
    try:
        # The benchmark's own report (with any error it met) goes to standard output.
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                errors="replace")
        stderr = proc.stdout.read()
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
    finally:
        if tmp:
            shutil.rmtree(tmp, ignore_errors=True)
    log.write("%s %s: exit %d, peak %d KiB\n%s\n" % (p.program, p.filter, proc.returncode, usage.ru_maxrss,
                                                    stderr[-1500:]))
    log.flush()
    if proc.returncode != 0:
        raise RuntimeError("exit %d" % proc.returncode)
    if p.filter and "Failed to match" in stderr and p.filter != "^NOTHING$":
        raise RuntimeError("no benchmark matches " + p.filter)
    if "ERROR OCCURRED" in stderr:
        raise RuntimeError(stderr.split("ERROR OCCURRED:")[-1].strip().splitlines()[0][:120])
    return usage.ru_maxrss / 1024.0


def peak_rows(rounds, log, only):
    rows = []
    order = [p for p in PEAKS if not only or re.search(only, p.claim + " " + p.program)]
    results = {id(p): [] for p in order}
    loads = {id(p): [] for p in order}
    failures = {}
    for _ in range(rounds):
        random.shuffle(order)
        for p in order:
            if id(p) in failures:
                continue
            print("peak of %s ..." % p.claim, file=sys.stderr, flush=True)
            loads[id(p)].append(load())
            try:
                results[id(p)].append(peak_once(p, log))
            except (RuntimeError, OSError) as e:
                failures[id(p)] = str(e)
    for p in PEAKS:
        if id(p) not in results:
            continue
        rows.append((p.claim, p.program, results[id(p)], failures.get(id(p)), loads[id(p)]))
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--quick", action="store_true", help="2 rounds, 1 memory round, imports of 20,000 rows")
    ap.add_argument("--rounds", type=int, help="repetitions per pair (default 5, quick 2)")
    ap.add_argument("--memory-rounds", type=int, help="fresh processes per memory figure (default 3, quick 1)")
    ap.add_argument("--only", help="only the claims whose text or program matches this expression")
    args = ap.parse_args()
    rounds = args.rounds or (2 if args.quick else 5)
    memory_rounds = args.memory_rounds or (1 if args.quick else 3)
    log_path = os.path.join(BUILD, "bench-data", "run-claims.log")
    os.makedirs(os.path.dirname(log_path), exist_ok=True)
    started = datetime.datetime.now(datetime.timezone.utc)
    failed = 0
    try:
        with open(log_path, "w") as log:
            pairs = pair_rows(rounds, args.quick, log, args.only)
            peaks = peak_rows(memory_rounds, log, args.only)
    finally:
        DISPLAY.stop()
    minutes = (datetime.datetime.now(datetime.timezone.utc) - started).total_seconds() / 60
    print()
    print("Run of %s UTC, %d repetitions a side%s, %.0f minutes, %d cores; medians; load is the 1-minute "
          "load average before and after each program." % (started.strftime("%Y-%m-%d %H:%M"), rounds,
                                                          " (quick)" if args.quick else "", minutes,
                                                          os.cpu_count()))
    print()
    print("| Claim | Program | Bare | Ratio (median) | Spread | Load |")
    print("|---|---|---|---|---|---|")
    for claim, figures, why, loads in pairs:
        load_text = "%.1f–%.1f" % (min(loads), max(loads))
        if figures is None:
            failed += 1
            print("| %s | FAILED: %s | | | | %s |" % (claim, why, load_text))
        else:
            ours, bare, ratio, low, high = figures
            print("| %s | %s | %s | %.2f× | %.2f–%.2f× | %s |" % (claim, fmt_time(ours), fmt_time(bare), ratio,
                                                               low, high, load_text))
    print()
    print("| Peak resident memory | Median | Spread | Load |")
    print("|---|---|---|---|")
    for claim, program, values, why, loads in peaks:
        load_text = "%.1f–%.1f" % (min(loads), max(loads)) if loads else "—"
        if why:
            failed += 1
            print("| %s | FAILED (%s): %s | | %s |" % (claim, program, why, load_text))
        else:
            print("| %s | %.0f MiB | %.0f–%.0f MiB | %s |" % (claim, statistics.median(values), min(values),
                                                            max(values), load_text))
    print()
    print("Log of every run: %s" % os.path.relpath(log_path, ROOT))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
