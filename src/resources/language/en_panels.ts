<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>音乐低切</source>
        <translation>MUS LCut</translation>
    </message>
    <message>
        <source>音乐高切</source>
        <translation>MUS HCut</translation>
    </message>
    <message>
        <source>话筒低切</source>
        <translation>MIC LCut</translation>
    </message>
    <message>
        <source>话筒高切</source>
        <translation>MIC HCut</translation>
    </message>
    <message>
        <source>超低低切</source>
        <translation>SUB LCut</translation>
    </message>
    <message>
        <source>超低高切</source>
        <translation>SUB Hcut</translation>
    </message>
    <message>
        <source>相位</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>回声低切</source>
        <translation>ECHO LCut</translation>
    </message>
    <message>
        <source>回声高切</source>
        <translation>ECHO HCut</translation>
    </message>
    <message>
        <source>回声效果参数</source>
        <translation>Echo Parameters</translation>
    </message>
    <message>
        <source>混响低切</source>
        <translation>REV LCut</translation>
    </message>
    <message>
        <source>混响高切</source>
        <translation>REV HCut</translation>
    </message>
    <message>
        <source>混响效果参数</source>
        <translation>Rev Parameters</translation>
    </message>
</context>
</TS>
