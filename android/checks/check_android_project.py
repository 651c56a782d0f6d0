#!/usr/bin/env python3
"""Checks of the Android project that need no Android SDK.

1. The Java half (src/platform/android/java) and the app's own classes
   (android/app/src/main/java) compile with javac -Xlint:all -Werror as
   Java 8, the app's classes against compile-only declarations of the few
   SDL and Android members they use (android/checks/declarations).
2. The compiled classes of the app use no Java library class or member newer
   than the app's minimum API level (minSdk in app/build.gradle), from a table
   of the ones Android added late (java.util.function came at API 24).
3. The manifest and every resource file are well-formed XML; the manifest's
   resource references exist, its activity is one of the app's classes, the
   screen is portrait and it asks for no permission the game does not use.
4. Every Java class that native code reaches by name has a keep rule.
5. Every library the Activity loads is packed by the Gradle build (copied
   from the dependency prefix or built by its CMake target), and the last one,
   which holds the game's main, is the CMake target.

Usage: check_android_project.py ROOT [--javac JAVAC --javap JAVAP] [--self-test]
Exit status 0 when every check passes; each fault is printed.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ANDROID_NS = "{http://schemas.android.com/apk/res/android}"

# Java library classes and members Android added after API 19, by the level
# that brought them; a prefix ending in "/" covers a whole package. Members are
# "class.member". Lambdas and method references are turned into plain classes
# by the Android build (D8), so the invokedynamic machinery is not listed.
LATE_APIS = {
    "java/util/function/": 24,
    "java/util/stream/": 24,
    "java/util/Optional": 24,
    "java/util/OptionalInt": 24,
    "java/util/OptionalLong": 24,
    "java/util/OptionalDouble": 24,
    "java/util/Spliterator": 24,
    "java/util/Spliterators": 24,
    "java/util/StringJoiner": 24,
    "java/util/concurrent/CompletableFuture": 24,
    "java/util/concurrent/CompletionStage": 24,
    "java/util/concurrent/atomic/LongAdder": 24,
    "java/time/": 26,
    "java/nio/file/": 26,
    "java/util/Base64": 26,
    "java/util/Map.getOrDefault": 24,
    "java/util/Map.forEach": 24,
    "java/util/Map.putIfAbsent": 24,
    "java/util/Map.computeIfAbsent": 24,
    "java/util/Map.computeIfPresent": 24,
    "java/util/Map.compute": 24,
    "java/util/Map.merge": 24,
    "java/util/Map.replaceAll": 24,
    "java/util/Map.replace": 24,
    "java/lang/Iterable.forEach": 24,
    "java/lang/Iterable.spliterator": 24,
    "java/util/Collection.removeIf": 24,
    "java/util/Collection.stream": 24,
    "java/util/Collection.parallelStream": 24,
    "java/util/List.sort": 24,
    "java/util/List.replaceAll": 24,
    "java/util/Comparator.comparing": 24,
    "java/util/Comparator.reversed": 24,
    "java/util/Comparator.thenComparing": 24,
    "java/util/Comparator.naturalOrder": 24,
    "java/util/Arrays.stream": 24,
    "java/lang/CharSequence.chars": 24,
    "java/lang/CharSequence.codePoints": 24,
    "java/lang/String.join": 26,
    "java/lang/String.chars": 24,
    "java/lang/ThreadLocal.withInitial": 26,
    "java/util/Objects.requireNonNull:(Ljava/lang/Object;Ljava/util/function/Supplier;)": 24,
    "java/util/Objects.isNull": 24,
    "java/util/Objects.nonNull": 24,
}

# A member called through a library class is listed under the interface that
# brought it: the class's calls are checked under these names too.
SUPERTYPES = {
    "java/util/HashMap": ["java/util/Map"],
    "java/util/LinkedHashMap": ["java/util/Map"],
    "java/util/TreeMap": ["java/util/Map"],
    "java/util/concurrent/ConcurrentHashMap": ["java/util/Map"],
    "java/util/ArrayList": ["java/util/List", "java/util/Collection", "java/lang/Iterable"],
    "java/util/LinkedList": ["java/util/List", "java/util/Collection", "java/lang/Iterable"],
    "java/util/List": ["java/util/Collection", "java/lang/Iterable"],
    "java/util/ArrayDeque": ["java/util/Collection", "java/lang/Iterable"],
    "java/util/HashSet": ["java/util/Collection", "java/lang/Iterable"],
    "java/util/Set": ["java/util/Collection", "java/lang/Iterable"],
    "java/util/Collection": ["java/lang/Iterable"],
    "java/lang/String": ["java/lang/CharSequence"],
    "java/lang/StringBuilder": ["java/lang/CharSequence"],
}

# Permission -> what in the game needs it. Anything else is one too many.
USED_PERMISSIONS = {
    "android.permission.INTERNET": "the game server, the social logins and avatars (engine/net)",
}

faults = []
quiet = False


def fault(text):
    faults.append(text)
    print(("caught: " if quiet else "FAULT: ") + text)


def java_sources(*folders):
    return sorted(str(p) for folder in folders for p in pathlib.Path(folder).rglob("*.java"))


def compile_java(javac, sources, out):
    command = [javac, "-Xlint:all", "-Werror", "--release", "8", "-d", str(out)] + sources
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fault("javac failed:\n" + result.stdout + result.stderr)
        return False
    return True


def late_api_level(reference):
    """The API level that brought `reference` (class or class.member:desc), 0 when older."""
    owner, dot, member = reference.partition(".")
    if dot:
        return max([listed_level(reference)] +
                   [listed_level(parent + "." + member) for parent in SUPERTYPES.get(owner, [])])
    return listed_level(reference)


def listed_level(reference):
    level = 0
    for api, since in LATE_APIS.items():
        matched = reference.startswith(api) if api.endswith("/") or "(" in api else (
            reference == api or reference.startswith(api + ".") or reference.startswith(api + ":")
            or reference.startswith(api + "$"))
        if matched:
            level = max(level, since)
    return level


def referenced_names(javap, class_files):
    """Per class file, the classes and members its constant pool names (one javap run for all)."""
    listing = subprocess.run([javap, "-v", "-p"] + [str(f) for f in class_files],
                             capture_output=True, text=True).stdout
    names = {}
    current = None
    for line in listing.splitlines():
        header = re.match(r"Classfile (.+)$", line)
        if header:
            current = names.setdefault(pathlib.Path(header.group(1)).resolve(), set())
            continue
        entry = re.match(r"\s*#\d+ = (Class|Methodref|InterfaceMethodref|Fieldref)\s+\S+\s+// (.+)$", line)
        if entry and current is not None:
            current.add(entry.group(2).strip().replace('"', ""))
    return names


def check_api_level(javap, classes_dir, min_sdk, skip_prefixes):
    classes_dir = pathlib.Path(classes_dir).resolve()
    shipped = [f for f in sorted(classes_dir.rglob("*.class"))
               if not any(f.relative_to(classes_dir).as_posix().startswith(p) for p in skip_prefixes)]
    if not shipped:
        fault(f"no class files to check in {classes_dir}")
        return
    names = referenced_names(javap, shipped)
    for class_file in shipped:
        relative = class_file.relative_to(classes_dir).as_posix()
        if class_file not in names:
            fault(f"javap did not read {relative}")
            continue
        for name in sorted(names[class_file]):
            since = late_api_level(name)
            if since > min_sdk:
                fault(f"{relative} uses {name} (API {since}) above the minimum API level {min_sdk}")


def min_sdk_of(gradle_file):
    found = re.search(r"\bminSdk(?:Version)?\s+(\d+)", gradle_file.read_text())
    if not found:
        fault(f"{gradle_file} states no minSdk")
        return 0
    return int(found.group(1))


def parse_xml(path):
    try:
        return ET.parse(path)
    except ET.ParseError as error:
        fault(f"{path} is not well-formed XML: {error}")
        return None


def defined_resources(res_dir):
    defined = set()
    for values in res_dir.glob("values*/*.xml"):
        tree = parse_xml(values)
        if tree is None:
            continue
        for item in tree.getroot():
            if "name" in item.attrib:
                defined.add(f"@{item.tag}/{item.attrib['name']}")
    for folder in res_dir.iterdir():
        if folder.is_dir() and not folder.name.startswith("values"):
            kind = folder.name.split("-")[0]
            for file in folder.iterdir():
                if file.suffix == ".xml":
                    parse_xml(file)
                defined.add(f"@{kind}/{file.stem}")
    return defined


def check_manifest(app_dir, java_dirs):
    main = app_dir / "src" / "main"
    manifest_path = main / "AndroidManifest.xml"
    tree = parse_xml(manifest_path)
    defined = defined_resources(main / "res")
    if tree is None:
        return
    root = tree.getroot()
    for element in root.iter():
        for value in element.attrib.values():
            if value.startswith("@") and not value.startswith("@android:") and value not in defined:
                fault(f"the manifest refers to {value}, which no resource defines")
    namespace = re.search(r"\bnamespace\s+'([^']+)'", (app_dir / "build.gradle").read_text())
    package = namespace.group(1) if namespace else ""
    activities = root.findall("./application/activity")
    if not activities:
        fault("the manifest declares no activity")
    for activity in activities:
        name = activity.get(ANDROID_NS + "name", "")
        qualified = package + name if name.startswith(".") else name
        source = qualified.replace(".", "/") + ".java"
        if not any((pathlib.Path(d) / source).exists() for d in java_dirs):
            fault(f"the activity {qualified} is none of the app's classes")
        if activity.get(ANDROID_NS + "screenOrientation") not in ("portrait", "sensorPortrait", "userPortrait"):
            fault(f"the activity {qualified} is not held in portrait")
    for permission in root.findall("./uses-permission"):
        name = permission.get(ANDROID_NS + "name")
        if name not in USED_PERMISSIONS:
            fault(f"the manifest asks for {name}, which the game does not use")


def check_keep_rules(root, rules_file):
    rules = rules_file.read_text()
    native = "\n".join(p.read_text() for p in (root / "src" / "platform" / "android").glob("*.cpp"))
    classes = set(re.findall(r'"(com/orvo/[A-Za-z0-9_/]+)"', native))
    for symbol in re.findall(r"\bJava_(com_orvo_[A-Za-z0-9_]+?)_[A-Za-z0-9]+\s*\(", native):
        classes.add(symbol.replace("_", "/"))
    if not classes:
        fault("found no Java class that native code names")
    for name in sorted(classes):
        dotted = name.replace("/", ".")
        if not re.search(r"-keep\s+class\s+" + re.escape(dotted) + r"\b", rules):
            fault(f"native code reaches {dotted} by name, and no keep rule keeps it")


def check_loaded_libraries(app_dir):
    activity = next((app_dir / "src" / "main" / "java").rglob("SkyriftActivity.java"), None)
    if activity is None:
        fault("no SkyriftActivity.java")
        return
    listed = re.search(r"getLibraries\(\)\s*\{\s*return new String\[\]\s*\{([^}]*)\}", activity.read_text())
    loaded = re.findall(r'"([^"]+)"', listed.group(1)) if listed else []
    if not loaded:
        fault("the Activity names no library to load")
        return
    gradle = (app_dir / "build.gradle").read_text()
    copied = set(re.findall(r"'lib([A-Za-z0-9_]+)\.so'", gradle))
    targets = set(re.findall(r"targets\s+'([^']+)'", gradle))
    for library in loaded:
        if library not in copied and library not in targets:
            fault(f"the Activity loads lib{library}.so, which the Gradle build does not pack")
    if loaded[-1] not in targets:
        fault(f"the last library the Activity loads (lib{loaded[-1]}.so, where SDL looks for main) "
              "is not the game's CMake target")


def self_test(javac, javap):
    """The API check must catch what it is there for: Consumer and a Map default method."""
    with tempfile.TemporaryDirectory() as work:
        source = pathlib.Path(work) / "src" / "probe" / "Late.java"
        source.parent.mkdir(parents=True)
        source.write_text(
            "package probe;\n"
            "import java.util.Map;\nimport java.util.function.Consumer;\n"
            "public final class Late {\n"
            "    public static int use(Consumer<String> c, Map<String, Integer> m) {\n"
            "        c.accept(\"x\");\n        return m.getOrDefault(\"x\", 1);\n    }\n}\n")
        out = pathlib.Path(work) / "classes"
        if not compile_java(javac, [str(source)], out):
            return False
        global quiet
        before = len(faults)
        quiet = True
        check_api_level(javap, out, 19, [])
        quiet = False
        caught = [f for f in faults[before:]]
        del faults[before:]
        wanted = ["java/util/function/Consumer", "java/util/Map.getOrDefault"]
        missing = [w for w in wanted if not any(w in f for f in caught)]
        for w in missing:
            fault(f"self-test: the API check missed {w}")
        # The same code is fine for a phone from API 24 on.
        check_api_level(javap, out, 24, [])
        return not missing and len(faults) == before


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--javac", default="javac")
    parser.add_argument("--javap", default="javap")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    root = pathlib.Path(args.root).resolve()
    if args.self_test:
        ok = self_test(args.javac, args.javap)
        print("self-test " + ("passed" if ok else "FAILED"))
        return 0 if ok else 1

    app = root / "android" / "app"
    java_half = root / "src" / "platform" / "android" / "java"
    app_java = app / "src" / "main" / "java"
    declarations = root / "android" / "checks" / "declarations"
    with tempfile.TemporaryDirectory() as out:
        if compile_java(args.javac, java_sources(java_half, app_java, declarations), out):
            check_api_level(args.javap, out, min_sdk_of(app / "build.gradle"), ["android/", "org/libsdl/"])
    check_manifest(app, [java_half, app_java])
    check_keep_rules(root, app / "proguard-rules.pro")
    check_loaded_libraries(app)
    print(f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
