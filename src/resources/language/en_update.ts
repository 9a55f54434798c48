<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>FileSelection</source>
        <translation>FileSelection</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>UpdateMode</source>
        <translation>UpdateMode</translation>
    </message>
    <message>
        <source>Select Update file first!</source>
        <translation>Select Update file first!</translation>
    </message>
    <message>
        <source>The update is complete!</source>
        <translation>The update is complete!</translation>
    </message>
    <message>
        <source>Please wait for the firmware update to complete!</source>
        <translation>Please wait for the firmware update to complete!</translation>
    </message>
    <message>
        <source>Opening Data</source>
        <translation>Opening Data</translation>
    </message>
    <message>
        <source>Please disconnect the device before updating!</source>
        <translation>Please disconnect the device before updating!</translation>
    </message>
    <message>
        <source>固件文件无法读取！</source>
        <translation>The firmware file cannot be read!</translation>
    </message>
    <message>
        <source>固件文件是空的！</source>
        <translation>The firmware file is empty!</translation>
    </message>
    <message>
        <source>固件文件大于 %1 字节！</source>
        <translation>The firmware file is larger than %1 bytes!</translation>
    </message>
</context>
</TS>
