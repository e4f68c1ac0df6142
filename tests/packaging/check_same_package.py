"""Checks that two builds made the same package, byte for byte. Where they did not, it names each
member that differs and how: a .deb's ar members and the members of the tar archives inside it, or a
.zip's entries. Usage: check_same_package.py PACKAGE OTHER_PACKAGE"""

import io
import pathlib
import sys
import tarfile
import zipfile


def ar_members(data: bytes) -> list[tuple[str, dict, bytes]]:
    """The members of an ar archive, as dpkg writes them: 60-byte headers, each member padded to
    an even length."""
    if not data.startswith(b"!<arch>\n"):
        raise ValueError("not an ar archive")
    members, at = [], 8
    while at < len(data):
        header = data[at:at + 60]
        size = int(header[48:58])
        fields = {"mtime": header[16:28].strip(), "uid": header[28:34].strip(), "gid": header[34:40].strip(),
                  "mode": header[40:48].strip(), "size": size}
        members.append((header[:16].decode().strip().rstrip("/"), fields, data[at + 60:at + 60 + size]))
        at += 60 + size + size % 2
    return members


def tar_members(data: bytes) -> list[tuple[str, dict, bytes]]:
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:*") as archive:
        members = []
        for member in archive.getmembers():
            fields = {name: getattr(member, name) for name in
                      ("type", "mode", "mtime", "uid", "gid", "uname", "gname", "linkname", "size", "pax_headers")}
            content = archive.extractfile(member).read() if member.isfile() else b""
            members.append((member.name, fields, content))
        return members


def zip_members(data: bytes) -> list[tuple[str, dict, bytes]]:
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        members = [("(the archive's comment)", {}, archive.comment)]
        for entry in archive.infolist():
            fields = {name: getattr(entry, name) for name in
                      ("date_time", "extra", "external_attr", "internal_attr", "create_system", "create_version",
                       "extract_version", "flag_bits", "compress_type", "comment", "CRC")}
            members.append((entry.filename, fields, archive.read(entry)))
        return members


def members_of(name: str, data: bytes) -> list[tuple[str, dict, bytes]] | None:
    """The members of an archive by its name, or None for a plain file."""
    if name.endswith(".deb"):
        return ar_members(data)
    if name.endswith(".zip"):
        return zip_members(data)
    if ".tar" in pathlib.PurePath(name).name:
        return tar_members(data)
    return None


def differences(name: str, data: bytes, other: bytes) -> list[str]:
    """How two versions of the file NAME differ, member by member where it is an archive."""
    if data == other:
        return []
    members, other_members = members_of(name, data), members_of(name, other)
    if members is None:
        first = next((at for at, (byte, other_byte) in enumerate(zip(data, other)) if byte != other_byte),
                     min(len(data), len(other)))
        return [f"{name}: the contents differ from byte {first} on ({len(data)} and {len(other)} bytes)"]
    found = []
    names, other_names = [member[0] for member in members], [member[0] for member in other_members]
    if names != other_names:
        found.append(f"{name}: the members differ or come in another order:\n  {names}\n  {other_names}")
    others = {member[0]: member for member in other_members}
    for member, fields, content in members:
        if member not in others:
            continue
        _, other_fields, other_content = others[member]
        for field in fields:
            if fields[field] != other_fields[field]:
                found.append(f"{name}: {member}: {field} {fields[field]!r} against {other_fields[field]!r}")
        found += differences(f"{name}: {member}", content, other_content)
    if not found:
        found.append(f"{name}: the bytes differ though every member is the same (compression or layout)")
    return found


def main() -> int:
    package, other = (pathlib.Path(path) for path in sys.argv[1:3])
    found = differences(package.name, package.read_bytes(), other.read_bytes())
    if found:
        print(f"{package} and {other} differ:", *found, sep="\n", file=sys.stderr)
        return 1
    print(f"{package} and {other} are the same {package.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
